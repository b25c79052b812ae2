// expect executable=6 comment=3
/** A documentation comment. */
const name = 'it\'s';
const text = `
// inside a template literal
${name}
`;
const re = "/* not a comment */"; // trailing
// done
