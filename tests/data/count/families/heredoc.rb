# expect executable=5 comment=5
=begin
A block comment.
=end
text = <<~EOS
  # inside the here-document
EOS
puts "#{text} # not a comment"
x = 1 # trailing
# end
