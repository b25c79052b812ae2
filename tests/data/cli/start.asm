* start
START	move.l d0,d1
	dc.w 1
LOOP
