# expect executable=5 comment=4
<#
  A block comment.
#>
$a = "back`"tick # not a comment"
$b = 'it''s # nor this'
$c = @"
# here-string
"@
