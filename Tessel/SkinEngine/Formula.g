// The formula language of skins and models: arithmetic, comparison and
// logical operators over numbers, named values and function calls.
//
// The grammar only fixes tokens, precedence and tree shape; what names and
// operators mean is up to the formula builders that walk the tree. Code that
// reads the tree refers to token types by name: the tool numbers them.
//
// Tree shapes:
//   binary operator    (OP left right), every level left-associative, "^" too
//   unary minus        (NEGATE operand)    node text "NEGATE"
//   logical not        (NOT operand)
//   named value        (PARAM IDENT)       node text "PARAM"
//   call               (IDENT arg1 arg2 ...), a lone IDENT without arguments
//   literal            one node holding the token, text as written
//
// Parentheses and argument lists nest at most FORMULA_MAX_NESTING levels.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
}

tokens {
    PARAM;
    NEGATE;
    STRING;
}

@parser::header {
// Levels of nesting a formula may use: the whole formula is the first, and
// each parenthesis or argument list adds one. The parser recurses through
// every rule once per level; a formula from a skin must fail, not exhaust the
// stack.
#define FORMULA_MAX_NESTING 100
}

@parser::context {
    // Levels of logicalExpression being parsed. After a syntax error it may
    // stay too high, which only matters to a formula that has already failed.
    ANTLR3_UINT32 nesting;
}

formula
    : logicalExpression EOF!
    ;

// Every level of nesting passes here; one too many is a syntax error (a failed
// predicate).
logicalExpression
@init { ++CTX->nesting; }
@after { --CTX->nesting; }
    : { CTX->nesting <= FORMULA_MAX_NESTING }? andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// A unary operator applies to a primary expression only: "--x" and "!-x"
// are errors, "-x^2" is (-x)^2.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : LPAREN! logicalExpression RPAREN!
    | value
    ;

value
    : INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | STRING
    | functionCall
    | parameter
    ;

functionCall
    : IDENT^ LPAREN! (logicalExpression (COMMA! logicalExpression)*)? RPAREN!
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

LPAREN      : '(' ;
RPAREN      : ')' ;
COMMA       : ',' ;
OR          : '||' | 'or' ;
AND         : '&&' | 'and' ;
EQUALS      : '=' | '==' ;
NOTEQUALS   : '!=' | '<>' ;
LTH         : '<' ;
LTEQ        : '<=' ;
GT          : '>' ;
GTEQ        : '>=' ;
PLUS        : '+' ;
MINUS       : '-' ;
MULT        : '*' ;
DIV         : '/' ;
MOD         : '%' ;
POW         : '^' ;
NOT         : '!' | 'not' ;

// Kept as written, apostrophes and escapes included.
STRING
    : '\'' (EscapeSequence | ' '..'&' | '('..'[' | ']'..'\u00FF')* '\''
    ;

INTEGER     : '0'..'9'+ ;

// No exponent form: "1e3" is the integer 1 followed by the identifier "e3".
FLOAT       : '0'..'9'* '.' '0'..'9'+ ;

DATETIME    : '#' (~'#')* '#' ;

BOOLEAN     : 'true' | 'false' ;

// Dots are part of names: "a.b" is one identifier.
IDENT
    : ('$' | 'a'..'z' | 'A'..'Z' | '_') ('$' | '.' | '0'..'9' | 'a'..'z' | 'A'..'Z' | '_')*
    ;

fragment
EscapeSequence
    : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape)
    ;

fragment
UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment
HexDigit
    : '0'..'9' | 'a'..'f' | 'A'..'F'
    ;

WS
    : (' ' | '\t' | '\n' | '\r' | '\u000C') { $channel = HIDDEN; }
    ;
