@echo off
rem 恢复系统默认服务：把“开始优化”改过启动类型的 79 个服务改回 Windows 的默认启动类型。
rem 本机没有的服务跳过；最后报告改回、跳过和未能修改的服务各有几个。
rem 需要以管理员身份运行。用法：恢复系统默认服务.bat [/nopause]
rem
rem 默认启动类型表：每行一个服务，依次为服务名、Windows XP (NT 5.x) 的默认值、
rem Windows 7 及以后 (NT 6.x 以上) 的默认值。取值 auto 自动、delayed-auto 自动(延迟启动)、
rem demand 手动、disabled 禁用。
rem 默认值的出处：Windows XP 一列是 Windows XP Professional SP3 全新安装后的服务启动类型
rem （微软为 XP 公布的服务默认设置表，SP2 起 Alerter、ClipSrv、Messenger、NetDDE、
rem NetDDEdsdm、TlntSvr 改为禁用）；Windows 7 一列是 Windows 7 SP1 全新安装后的启动类型。
rem 只在 XP 上有的服务，两列相同（以后的 Windows 没有它们，会被跳过）。

setlocal EnableExtensions EnableDelayedExpansion
set /a restored=0, skipped=0, failed=0
set column=7
for /f "tokens=1,3" %%a in ('reg query "HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion" /v CurrentVersion 2^>nul') do (
  if /i "%%a"=="CurrentVersion" set ntversion=%%b
)
if "!ntversion:~0,2!"=="5." set column=xp
if "!column!"=="xp" (echo 按 Windows XP 的默认设置恢复服务……) else echo 按 Windows 7 及以后的默认设置恢复服务……
echo.

rem 服务名              XP        Windows 7 及以后
call :restore Alerter                        disabled  disabled
call :restore ClipSrv                        disabled  disabled
call :restore TrkWks                         auto      auto
call :restore MSDTC                          demand    demand
call :restore ERSvc                          auto      auto
call :restore FastUserSwitchingCompatibility demand    demand
call :restore helpsvc                        auto      auto
call :restore HidServ                        disabled  demand
call :restore ImapiService                   demand    demand
call :restore CiSvc                          demand    demand
call :restore Messenger                      disabled  disabled
call :restore SwPrv                          demand    demand
call :restore mnmsrvc                        demand    demand
call :restore NetDDE                         disabled  disabled
call :restore NetDDEdsdm                     disabled  disabled
call :restore RSVP                           demand    demand
call :restore RemoteRegistry                 auto      demand
call :restore NtmsSvc                        demand    demand
call :restore RemoteAccess                   disabled  disabled
call :restore seclogon                       auto      demand
call :restore wscsvc                         auto      delayed-auto
call :restore ShellHWDetection               auto      auto
call :restore SENS                           auto      auto
call :restore srservice                      auto      auto
call :restore TlntSvr                        disabled  disabled
call :restore TermService                    demand    demand
call :restore UPS                            demand    demand
call :restore VSS                            demand    demand
call :restore WebClient                      auto      demand
call :restore W32Time                        auto      demand
call :restore AppMgmt                        demand    demand
call :restore COMSysApp                      demand    demand
call :restore HTTPFilter                     demand    demand
call :restore dmadmin                        demand    demand
call :restore Netlogon                       demand    demand
call :restore Netman                         demand    demand
call :restore xmlprov                        demand    demand
call :restore NtLmSsp                        demand    demand
call :restore SysmonLog                      demand    demand
call :restore WmdmPmSN                       demand    demand
call :restore RasAuto                        demand    demand
call :restore RasMan                         demand    demand
call :restore RDSessMgr                      demand    demand
call :restore RpcLocator                     demand    demand
call :restore SCardSvr                       demand    demand
call :restore SSDPSRV                        demand    demand
call :restore TapiSrv                        demand    demand
call :restore stisvc                         auto      demand
call :restore MSIServer                      demand    demand
call :restore Wmi                            demand    demand
call :restore WmiApSrv                       demand    demand
call :restore ALG                            demand    demand
call :restore wuauserv                       auto      delayed-auto
call :restore BITS                           demand    delayed-auto
call :restore EventSystem                    demand    auto
call :restore Browser                        auto      demand
call :restore CryptSvc                       auto      auto
call :restore DcomLaunch                     auto      auto
call :restore Dhcp                           auto      auto
call :restore Dnscache                       auto      auto
call :restore Eventlog                       auto      auto
call :restore PolicyAgent                    auto      demand
call :restore dmserver                       auto      auto
call :restore Nla                            demand    demand
call :restore PlugPlay                       auto      auto
call :restore Spooler                        auto      auto
call :restore ProtectedStorage               auto      demand
call :restore RpcSs                          auto      auto
call :restore SamSs                          auto      auto
call :restore lanmanserver                   auto      auto
call :restore Schedule                       auto      auto
call :restore LmHosts                        auto      auto
call :restore Themes                         auto      auto
call :restore upnphost                       demand    demand
call :restore AudioSrv                       auto      auto
call :restore SharedAccess                   auto      disabled
call :restore winmgmt                        auto      auto
call :restore WZCSVC                         auto      auto
call :restore lanmanworkstation              auto      auto

echo.
echo 完成：!restored! 个服务已改回默认启动类型，!skipped! 个服务本机没有、已跳过，!failed! 个服务未能修改。
if !failed! gtr 0 echo 未能修改的服务请以管理员身份重新运行本文件。
echo 重新启动计算机后设置生效。
if /i not "%~1"=="/nopause" pause
if !failed! gtr 0 exit /b 1
exit /b 0

rem 一个服务：%1 服务名，%2 XP 的默认值，%3 Windows 7 及以后的默认值。
:restore
set type=%3
if "!column!"=="xp" set type=%2
sc query %1 >nul 2>&1
if errorlevel 1 (
  set /a skipped+=1
  echo 跳过 %1：本机没有这个服务
  goto :eof
)
sc config %1 start= !type! >nul 2>&1
if not errorlevel 1 goto restored
rem sc 改不了时（有的 sc 不认识 config），直接写服务的启动类型，重新启动后生效。
if "!type!"=="disabled" set code=4
if "!type!"=="demand" set code=3
if "!type!"=="auto" set code=2
if "!type!"=="delayed-auto" set code=2
set key=HKLM\SYSTEM\CurrentControlSet\Services\%1
reg add "!key!" /v Start /t REG_DWORD /d !code! /f >nul 2>&1
if errorlevel 1 goto failed
if "!type!"=="delayed-auto" (
  reg add "!key!" /v DelayedAutostart /t REG_DWORD /d 1 /f >nul 2>&1
  if errorlevel 1 goto failed
) else (
  reg query "!key!" /v DelayedAutostart >nul 2>&1
  if not errorlevel 1 reg add "!key!" /v DelayedAutostart /t REG_DWORD /d 0 /f >nul 2>&1
)
:restored
set /a restored+=1
echo 已恢复 %1：!type!
goto :eof
:failed
set /a failed+=1
echo 未能修改 %1（需要管理员权限）
goto :eof
