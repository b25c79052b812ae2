// executable 2, comment 2, other 0: CR LF line ends
int x;
/* note */

int y;
