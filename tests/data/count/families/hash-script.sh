# expect executable=7 comment=3
#!/bin/sh is only a comment here

name=world # greet
cat <<EOF2
# inside the here-document
hello $name
EOF2
echo "# not a comment" '# nor this'
echo $# ${#name}
# the end
