10 PRINT X
' note
