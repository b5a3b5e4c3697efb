@echo off
rem 重建图标缓存：结束资源管理器（桌面和任务栏），删除图标缓存文件，再启动资源管理器，
rem 它会重新建立图标缓存。只删除图标缓存文件，别的文件不动。
rem 图标缓存文件：Windows XP 在 %USERPROFILE%\Local Settings\Application Data\IconCache.db，
rem Windows Vista 和 7 在 %LOCALAPPDATA%\IconCache.db，Windows 8 以后另有
rem %LOCALAPPDATA%\Microsoft\Windows\Explorer\iconcache_*.db。

setlocal EnableExtensions
if defined LOCALAPPDATA (set "data=%LOCALAPPDATA%") else set "data=%USERPROFILE%\Local Settings\Application Data"

taskkill /f /im explorer.exe >nul 2>&1
rem 等资源管理器放开这些文件。
ping -n 3 127.0.0.1 >nul 2>&1

if not defined USERPROFILE if not defined LOCALAPPDATA goto restart
if exist "%data%\IconCache.db" del /a /f /q "%data%\IconCache.db"
if exist "%data%\Microsoft\Windows\Explorer\iconcache_*.db" del /a /f /q "%data%\Microsoft\Windows\Explorer\iconcache_*.db"

:restart
start "" explorer.exe
exit /b 0
