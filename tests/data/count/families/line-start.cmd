REM expect executable=3 comment=3
@echo off
:: a label comment
rem lower case
echo REM is not a comment here
set REMOTE=1
