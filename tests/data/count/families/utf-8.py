# expect executable=1 comment=3
# これ
print("ソ\"#")  # ソ
# end
