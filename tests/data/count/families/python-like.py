# expect executable=6 comment=5
"""Module documentation.

Spans lines.
"""


def f(x):
    '''One-line documentation.'''
    text = """
# inside a string
"""
    return x  # trailing


value = r"\d+"  # a raw string
