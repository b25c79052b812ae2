// expect executable=5 comment=2
package main

var s = `
/* inside a raw string
`
var r = '\''

/* done */
