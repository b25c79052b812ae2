# expect executable=6 comment=4
use strict;

=head1 NAME

A document inside the code.

=cut

my @a = (1, 2);
print $#a, "\n"; # trailing
print <<"END";
# not a comment
END
