@echo off
rem 一键清理：只清空当前用户的临时文件夹和系统的临时文件夹，别处的文件一概不碰。
title 清理系统垃圾
echo 正在清理用户临时文件夹……
if defined TEMP call :clean "%TEMP%"
echo 正在清理系统临时文件夹……
if defined SystemRoot call :clean "%SystemRoot%\Temp"
echo 清理完成（正在使用的文件会留下）。
pause
goto :eof

rem 清空一个临时文件夹：它必须存在，且名字就是 Temp，否则什么也不做。
rem 先删文件夹里的文件，再删其中的子文件夹；rd 只删除链接本身，不会顺着链接删到别处。
:clean
if "%~1"=="" goto :eof
if /i not "%~nx1"=="Temp" goto :eof
if not exist "%~f1\" goto :eof
del /f /q /a "%~f1\*" >nul 2>nul
for /f "delims=" %%d in ('dir /a:d /b "%~f1" 2^>nul') do rd /s /q "%~f1\%%d" >nul 2>nul
goto :eof
