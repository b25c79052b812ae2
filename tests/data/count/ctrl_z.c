// executable 1, comment 1, other 0: text ends at Ctrl-Z
int x;
int y;
int z;
