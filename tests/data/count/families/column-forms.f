C expect executable=3 comment=3
C     A fixed-form comment
      PROGRAM MAIN
* another comment
      PRINT *, 'C IN A STRING'
      END
