// expect executable=6 comment=7
//! Crate documentation.

/// An item's documentation.
fn longest<'a>(a: &'a str, b: &'a str) -> &'a str {
    /* outer /* inner */ still outer */
    let raw = r##"a "# quote" // not a comment"##;
    let c = '"';
    if a.len() > b.len() { a } else { b }
}
/*
 * A closing
 */
fn main() {}
