// executable 2, comment 4, other 0: a block comment across lines
int x; /* starts here

   still inside
*/
int y;
