// executable 2, comment 1, other 0: last line has no line feed
int x;
int y;