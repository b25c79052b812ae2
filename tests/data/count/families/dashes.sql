-- expect executable=4 comment=4
/* A block
   comment */
SELECT 'it''s -- not a comment',
       "col--name"
FROM t -- trailing
WHERE x = 1;
-- done
