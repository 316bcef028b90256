// A C++ expression of the ints a and b and the doubles f and g: read as
// C++'s grammar reads one (its precedence, its associativity, its tokens),
// typed as C++ types it, and worked out by C++'s own operators on the
// types of their operands, after the usual arithmetic conversions. What
// C++ does not compile, or leaves undefined, is refused by name.

#include "expression.h"
#include "format.h"

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

enum class Token : unsigned char {
    end,
    number,
    name,
    plus,
    minus,
    times,
    divide,
    remainder,
    open,
    close,
    other
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Characters of the expression: from where, and how many bytes.
struct Span {
    size_t start;
    size_t length;
};

// The tokens of an expression, one at a time, as C++ makes them: the
// longest that can be one (a pp-number, a name, ++ and -- whole).
struct Lexer {
    const char* text = "";
    size_t at = 0;
    Token token = Token::end;
    Span span { 0, 0 };
    // The token before, where there is one.
    Span before { 0, 0 };

    // A pp-number: digits, letters, points and digit separators, and a
    // sign after an exponent's e (or a hexadecimal one's p).
    void number()
    {
        at++;
        for (;; at++) {
            const char c = text[at];
            const bool sign = (c == '+' || c == '-') && strchr("eEpP", text[at - 1]) != nullptr;
            if (!is_digit(c) && !is_letter(c) && c != '.' && c != '\'' && !sign) {
                break;
            }
        }
        token = Token::number;
    }

    // An operator or a parenthesis, or else one character that is neither:
    // C++'s tokens of more characters, the longest first (<<= before <<,
    // /= before /), its digraphs among them, are the others too.
    void punctuation()
    {
        const char* const longer[]
            = { "%:%:", "<<=", ">>=", "->*", "...", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||",
                  "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "->", "::", ".*", "++", "--",
                  "//", "/*", "<:", ":>", "<%", "%>", "%:" };
        for (const char* word : longer) {
            // cppcheck-suppress useStlAlgorithm
            if (strncmp(text + at, word, strlen(word)) == 0) {
                at += strlen(word);
                token = Token::other;
                return;
            }
        }
        const char c = text[at++];
        const char* const singles = "+-*/%()";
        const Token tokens[] = { Token::plus, Token::minus, Token::times, Token::divide,
            Token::remainder, Token::open, Token::close };
        const char* found = strchr(singles, c);
        token = found != nullptr ? tokens[found - singles] : Token::other;
        while (token == Token::other && !begins_character(text[at])) {
            at++;
        }
    }

    void next()
    {
        before = span;
        while (text[at] == ' ' || text[at] == '\t') {
            at++;
        }
        const size_t start = at;
        const char c = text[at];
        if (c == '\0') {
            token = Token::end;
        } else if (is_digit(c) || (c == '.' && is_digit(text[at + 1]))) {
            number();
        } else if (is_letter(c)) {
            while (is_letter(text[at]) || is_digit(text[at])) {
                at++;
            }
            token = Token::name;
        } else {
            punctuation();
        }
        span = { start, at - start };
        // C++'s operators spelled in letters, as and for &&.
        const char* const spelled[] = { "and", "and_eq", "bitand", "bitor", "compl", "not",
            "not_eq", "or", "or_eq", "xor", "xor_eq" };
        for (const char* word : spelled) {
            // cppcheck-suppress useStlAlgorithm
            if (token == Token::name && is(word)) {
                token = Token::other;
            }
        }
    }

    bool is(const char* word) const
    {
        return span.length == strlen(word) && strncmp(text + span.start, word, span.length) == 0;
    }
};

// The characters of TEXT in SPAN, as a refusal quotes them.
void part_of(const char* text, const Span& span, char (&out)[refusal_value_size])
{
    char cut[expression_size];
    const size_t n = span.length < sizeof cut ? span.length : sizeof cut - 1;
    memcpy(cut, text + span.start, n);
    cut[n] = '\0';
    quote(cut, out);
}

// The parts an operation works on.
struct Operands {
    int left = -1;
    int right = -1;
};

// Reads an expression into E's parts: each part after those it works on.
struct Parser {
    Lexer lexer;
    Expression& e;
    Refusal* refusal;
    int depth = 0;

    // A refusal that names the token SPAN, where it stands: a character
    // that would not be seen as itself by its code.
    bool at(const char* name, const Span& span) const
    {
        char token[refusal_value_size];
        char where[refusal_value_size];
        if (!named_by_code(lexer.text + span.start, span.length, token)) {
            part_of(lexer.text, span, token);
        }
        place(lexer.text, span.start, where);
        return refuse(refusal, name, "expression", token, where);
    }

    bool at_token(const char* name) const { return at(name, lexer.span); }

    // Refuses the token there as not what static_cast takes there, or the
    // end of the expression before it has all it takes.
    bool not_static_cast() const
    {
        return lexer.token == Token::end ? refuse(refusal, "static-cast-ends", "expression")
                                         : at_token("static-cast");
    }

    int add(Node node, const Span& span, const Operands& operands = Operands()) const
    {
        Part& p = e.parts[e.part_count];
        p.node = node;
        p.start = span.start;
        p.length = span.length;
        p.left = operands.left;
        p.right = operands.right;
        return e.part_count++;
    }

    // Whether the token there can begin an operand.
    bool operand_next() const
    {
        const Token t = lexer.token;
        return t == Token::number || t == Token::name || t == Token::open || t == Token::plus
            || t == Token::minus;
    }

    // Refuses a token that is not one of those C++'s expressions of these
    // have.
    bool unknown() const
    {
        if (lexer.is("++") || lexer.is("--")) {
            return at_token("increment");
        }
        // C++'s operators and punctuation, but for a comment, which is
        // no part of an expression.
        const auto c = static_cast<unsigned char>(lexer.text[lexer.span.start]);
        const bool longer = c < 0x80 && lexer.span.length > 1;
        const bool operator_character = !lexer.is("//") && !lexer.is("/*")
            && (longer || strchr("<>=!&|^~?:,;[]{}.", c) != nullptr);
        return at_token(operator_character ? "not-an-operator" : "unknown-character");
    }

    // Refuses where an operand should stand: at the end, or at a ), after
    // the token before; or what stands there instead.
    bool no_operand() const
    {
        if (lexer.token == Token::end || lexer.token == Token::close) {
            // Nothing before it: an expression of nothing, or a ) that
            // closes no (.
            if (lexer.before.length == 0) {
                return lexer.token == Token::end ? refuse(refusal, "expression-empty", "expression")
                                                 : at_token("unopened");
            }
            return at("missing-operand", lexer.before);
        }
        if (lexer.token == Token::other) {
            return unknown();
        }
        return at_token("operand-expected");
    }

    // The literal there, its digit separators taken out, into OUT: false
    // where a separator does not stand between two digits, as C++ has them.
    bool literal(char (&out)[expression_size]) const
    {
        const char* p = lexer.text + lexer.span.start;
        size_t n = 0;
        for (size_t k = 0; k < lexer.span.length; k++) {
            if (p[k] != '\'') {
                out[n++] = p[k];
            } else if (k == 0 || k + 1 == lexer.span.length || !is_digit(p[k - 1])
                || !is_digit(p[k + 1])) {
                return false;
            }
        }
        out[n] = '\0';
        return true;
    }

    // How large the int literal in decimal DIGITS is: an int's size, or
    // larger, which C++ makes a long or a long long, the first that holds
    // it, or larger than a long long, past every type a decimal literal has.
    enum class Size : unsigned char { int_size, long_long_size, larger };
    static Size size_of(const char* digits)
    {
        if (digits[0] == '0' || digits[strspn(digits, "0123456789")] != '\0') {
            return Size::int_size;
        }
        errno = 0;
        const long long value = strtoll(digits, nullptr, 10);
        if (errno == ERANGE) {
            return Size::larger;
        }
        return value > INT_MAX ? Size::long_long_size : Size::int_size;
    }

    // How large the token there is, where it is an int literal in decimal.
    Size size() const
    {
        char digits[expression_size];
        return lexer.token == Token::number && literal(digits) ? size_of(digits) : Size::int_size;
    }

    // An int literal in decimal, DIGITS, the lexer at it: no 0 before it
    // (C++'s octal), no larger than an int.
    bool integer(int* part, const char* digits)
    {
        char text[refusal_value_size];
        part_of(lexer.text, lexer.span, text);
        if (digits[0] == '0' && digits[1] != '\0') {
            return refuse(refusal, "octal-literal", "expression", text);
        }
        const Size s = size_of(digits);
        if (s != Size::int_size) {
            return refuse(refusal,
                s == Size::larger ? "literal-larger-than-long-long" : "literal-too-large",
                "expression", text);
        }
        *part = add(Node::integer, lexer.span);
        e.parts[*part].value = Typed { 'i', static_cast<int>(strtol(digits, nullptr, 10)), 0 };
        lexer.next();
        return true;
    }

    // Past the digits of P from K, up to N.
    static size_t digits_from(const char* p, size_t k, size_t n)
    {
        while (k < n && is_digit(p[k])) {
            k++;
        }
        return k;
    }

    // Whether P, N bytes, is digits . digits, with an exponent or not, or
    // digits and an exponent: the double literal of C++, with no suffix.
    static bool is_real_literal(const char* p, size_t n)
    {
        size_t k = digits_from(p, 0, n);
        bool digits = k > 0;
        const bool point = k < n && p[k] == '.';
        if (point) {
            const size_t fraction = k + 1;
            k = digits_from(p, fraction, n);
            digits = digits || k > fraction;
        }
        // An exponent, where an e begins one, with its digits.
        bool exponent = false;
        bool whole = true;
        if (digits && k < n && (p[k] == 'e' || p[k] == 'E')) {
            const size_t sign = k + 1;
            const size_t first = sign < n && (p[sign] == '+' || p[sign] == '-') ? sign + 1 : sign;
            k = digits_from(p, first, n);
            exponent = k > first;
            whole = exponent;
        }
        return digits && whole && k == n && (point || exponent);
    }

    // A number as C++ reads it: an int literal in decimal, or a double one.
    bool number(int* part)
    {
        char text[refusal_value_size];
        part_of(lexer.text, lexer.span, text);
        char digits[expression_size];
        if (!literal(digits)) {
            return refuse(refusal, "not-a-literal", "expression", text);
        }
        const size_t n = strlen(digits);
        if (strspn(digits, "0123456789") == n) {
            return integer(part, digits);
        }
        if (!is_real_literal(digits, n)) {
            return refuse(refusal, "not-a-literal", "expression", text);
        }
        errno = 0;
        const double value = strtod(digits, nullptr);
        if (errno == ERANGE && isinf(value)) {
            return refuse(refusal, "literal-out-of-range", "expression", text);
        }
        *part = add(Node::real, lexer.span);
        e.parts[*part].value = Typed { 'd', 0, value };
        lexer.next();
        return true;
    }

    // static_cast<int>(...) or <double>, the lexer after static_cast.
    bool static_cast_of(int* part, size_t start, size_t* end)
    {
        if (lexer.token != Token::other || !lexer.is("<")) {
            return not_static_cast();
        }
        lexer.next();
        const bool to_int = lexer.is("int");
        if (lexer.token != Token::name || !(to_int || lexer.is("double"))) {
            return not_static_cast();
        }
        lexer.next();
        if (lexer.token != Token::other || !lexer.is(">")) {
            return not_static_cast();
        }
        lexer.next();
        if (lexer.token != Token::open) {
            return not_static_cast();
        }
        int inner = -1;
        if (!parenthesized(&inner, end)) {
            return false;
        }
        *part = add(to_int ? Node::to_int : Node::to_double, { start, *end - start }, { inner });
        return true;
    }

    // int(...) or double(...), the lexer at the type: a cast too.
    bool functional_cast(int* part, size_t* end)
    {
        const Span type = lexer.span;
        const bool to_int = lexer.is("int");
        lexer.next();
        if (lexer.token != Token::open) {
            return at("type-not-value", type);
        }
        // int() is 0, but (int()) before an operand is a function's type
        // to C++: neither is taken.
        Lexer peek = lexer;
        peek.next();
        if (peek.token == Token::close) {
            return at("empty-cast", { type.start, peek.span.start + 1 - type.start });
        }
        int inner = -1;
        if (!parenthesized(&inner, end)) {
            return false;
        }
        *part = add(
            to_int ? Node::to_int : Node::to_double, { type.start, *end - type.start }, { inner });
        return true;
    }

    // A name: a, b, f, g, int or double before (, or static_cast.
    bool name(int* part, size_t* end)
    {
        const size_t start = lexer.span.start;
        const char c = lexer.text[start];
        if (lexer.span.length == 1 && strchr("abfg", c) != nullptr) {
            *part = add(Node::name, lexer.span);
            e.parts[*part].value
                = Typed { c == 'a' || c == 'b' ? 'i' : 'd', static_cast<unsigned char>(c), 0 };
            *end = start + 1;
            lexer.next();
            return true;
        }
        if (lexer.is("int") || lexer.is("double")) {
            return functional_cast(part, end);
        }
        if (lexer.is("static_cast")) {
            lexer.next();
            return static_cast_of(part, start, end);
        }
        return at_token(keyword());
    }

    // What a name that is not a, b, f, g or static_cast is: another type of
    // C++'s, another of its keywords, or another name.
    const char* keyword() const
    {
        const char* const types[] = { "char", "short", "long", "float", "signed", "unsigned",
            "bool", "auto", "void", "wchar_t", "char8_t", "char16_t", "char32_t" };
        const char* const keywords[] = { "sizeof", "alignof", "new", "delete", "true", "false",
            "nullptr", "this", "decltype", "typeid", "const_cast", "reinterpret_cast",
            "dynamic_cast", "throw", "noexcept", "operator", "alignas", "asm", "break", "case",
            "catch", "class", "const", "constexpr", "continue", "default", "do", "else", "enum",
            "explicit", "export", "extern", "for", "friend", "goto", "if", "inline", "mutable",
            "namespace", "private", "protected", "public", "register", "return", "static",
            "static_assert", "struct", "switch", "template", "thread_local", "try", "typedef",
            "typename", "union", "using", "virtual", "volatile", "while" };
        // (No std::any_of: no C++ library to link for WebAssembly.)
        for (const char* type : types) {
            // cppcheck-suppress useStlAlgorithm
            if (lexer.is(type)) {
                return "other-type";
            }
        }
        for (const char* word : keywords) {
            // cppcheck-suppress useStlAlgorithm
            if (lexer.is(word)) {
                return "keyword";
            }
        }
        return "unknown-name";
    }

    // ( expression ), the lexer at the (: its part, and where it ends.
    bool parenthesized(int* part, size_t* end)
    {
        const Span open = lexer.span;
        lexer.next();
        size_t start = 0;
        size_t inner_end = 0;
        if (!expression(part, &start, &inner_end)) {
            return false;
        }
        if (lexer.token == Token::end) {
            return at("unclosed", open);
        }
        if (lexer.token != Token::close) {
            return lexer.token == Token::other ? unknown() : at_token("operator-expected");
        }
        *end = lexer.span.start + 1;
        lexer.next();
        return true;
    }

    // The operand within the deepest parentheses, signs and casts is one
    // call more than they are.
    bool deeper()
    {
        if (depth++ > expression_depth) {
            char most[16];
            (void)snprintf(most, sizeof most, "%d", expression_depth);
            return refuse(refusal, "expression-too-deep", "expression", most);
        }
        return true;
    }

    // + or - before a unary expression, the lexer at it.
    bool signed_operand(int* part, size_t start, size_t* end)
    {
        const bool minus = lexer.token == Token::minus;
        lexer.next();
        // -2147483648 is - applied to 2147483648, which is no int.
        if (minus && size() == Size::long_long_size) {
            char text[refusal_value_size];
            part_of(lexer.text, lexer.span, text);
            return refuse(refusal, "negated-literal-too-large", "expression", text);
        }
        int operand = -1;
        size_t operand_start = 0;
        if (!operand_next()) {
            return no_operand();
        }
        if (!unary(&operand, &operand_start, end)) {
            return false;
        }
        *part = add(minus ? Node::negate : Node::plus, { start, *end - start }, { operand });
        return true;
    }

    // (int) or (double) before a unary expression, the lexer after it.
    bool cast(bool to_int, int* part, size_t start, size_t* end)
    {
        if (!operand_next()) {
            return no_operand();
        }
        int operand = -1;
        size_t operand_start = 0;
        if (!unary(&operand, &operand_start, end)) {
            return false;
        }
        *part = add(to_int ? Node::to_int : Node::to_double, { start, *end - start }, { operand });
        return true;
    }

    // Whether part P is int(...) or double(...), C++'s functional cast.
    bool functional(const Part& p) const
    {
        const char c = e.text[p.start];
        return (p.node == Node::to_int || p.node == Node::to_double) && (c == 'i' || c == 'd');
    }

    // Whether part P could be read as a parameter's type and name: int(b),
    // or int(int(b)), a function of one, and so on, with or without
    // parentheses around the name or within.
    bool declaration(const Part& p) const
    {
        if (!functional(p)) {
            return false;
        }
        const Part& inner = e.parts[p.left];
        return inner.node == Node::name || declaration(inner);
    }

    // Refuses (int(int(b))), part P, in parentheses of its own, before what
    // can begin an operand (+ - * ( a name or a number): C++ reads
    // int(int(b)) there as a type, a function's of an int b, and what
    // follows as cast to it, which it does not compile. int(int(int(b))),
    // whose parameter is such a function, is read so too.
    bool function_type(int p) const
    {
        const Part& outer = e.parts[p];
        const bool type = functional(outer) && declaration(e.parts[outer.left]);
        const bool operand_follows = operand_next() || lexer.token == Token::times;
        if (!type || !operand_follows) {
            return false;
        }
        char read_as_type[refusal_value_size];
        char token[refusal_value_size];
        char where[refusal_value_size];
        part_of(lexer.text, { outer.start, outer.length }, read_as_type);
        part_of(lexer.text, lexer.span, token);
        place(lexer.text, lexer.span.start, where);
        return !refuse(refusal, "function-type-cast", "expression", read_as_type, token, where);
    }

    // A unary expression: + - and the casts before one, or a primary one:
    // (int) and (double) are casts, and any other ( begins an expression,
    // (int(f)) among them.
    bool unary(int* part, size_t* start, size_t* end)
    {
        if (!deeper()) {
            return false;
        }
        *start = lexer.span.start;
        bool read = false;
        if (lexer.token == Token::plus || lexer.token == Token::minus) {
            read = signed_operand(part, *start, end);
        } else if (lexer.token == Token::open) {
            const Span open = lexer.span;
            Lexer peek = lexer;
            peek.next();
            const bool to_int = peek.is("int");
            const bool type = peek.token == Token::name && (to_int || peek.is("double"));
            peek.next();
            if (type && peek.token != Token::open) {
                lexer = peek;
                if (peek.token != Token::close) {
                    return peek.token == Token::end ? at("unclosed", open) : at_token("cast");
                }
                lexer.next();
                read = cast(to_int, part, *start, end);
            } else {
                // Only int or double first can begin a type: ((int(int(b)))) + 1
                // is in parentheses.
                read = parenthesized(part, end) && !(type && function_type(*part));
            }
        } else {
            read = primary(part, end);
        }
        depth--;
        return read;
    }

    bool primary(int* part, size_t* end)
    {
        if (lexer.token == Token::number) {
            *end = lexer.span.start + lexer.span.length;
            return number(part);
        }
        if (lexer.token == Token::name) {
            return name(part, end);
        }
        return no_operand();
    }

    // The operation that the token there stands for, between operands of
    // one level: * / %, or + -; or false where it is not one.
    bool operation(bool additive, Node* node) const
    {
        const Token t = lexer.token;
        if (additive && (t == Token::plus || t == Token::minus)) {
            *node = t == Token::plus ? Node::add : Node::subtract;
            return true;
        }
        if (!additive && (t == Token::times || t == Token::divide || t == Token::remainder)) {
            const Node nodes[] = { Node::multiply, Node::divide, Node::remainder };
            *node = nodes[static_cast<int>(t) - static_cast<int>(Token::times)];
            return true;
        }
        return false;
    }

    // Operands apart by the operators of one level, from the left.
    bool binary(bool additive, int* part, size_t* start, size_t* end)
    {
        if (!(additive ? binary(false, part, start, end) : unary(part, start, end))) {
            return false;
        }
        Node node = Node::add;
        while (operation(additive, &node)) {
            lexer.next();
            if (!operand_next()) {
                return no_operand();
            }
            int right = -1;
            size_t ignored = 0;
            if (!(additive ? binary(false, &right, &ignored, end) : unary(&right, &ignored, end))) {
                return false;
            }
            *part = add(node, { *start, *end - *start }, { *part, right });
        }
        return true;
    }

    bool expression(int* part, size_t* start, size_t* end)
    {
        return binary(true, part, start, end);
    }
};

// The types of E's parts, as C++ gives them: a double where either operand
// is one, an int where both are, and % on ints alone.
bool typed(Expression* e, Refusal* refusal)
{
    for (int k = 0; k < e->part_count; k++) {
        Part& p = e->parts[k];
        const char left = p.left >= 0 ? e->parts[p.left].value.type : 'i';
        const char right = p.right >= 0 ? e->parts[p.right].value.type : 'i';
        if (p.node == Node::plus || p.node == Node::negate) {
            p.value.type = left;
        } else if (p.node == Node::to_int || p.node == Node::to_double) {
            p.value.type = p.node == Node::to_int ? 'i' : 'd';
        } else if (p.node == Node::remainder && (left == 'd' || right == 'd')) {
            char text[refusal_value_size];
            part_of(e->text, { p.start, p.length }, text);
            const Part& real = e->parts[left == 'd' ? p.left : p.right];
            char operand[refusal_value_size];
            part_of(e->text, { real.start, real.length }, operand);
            return refuse(refusal, "remainder-of-double", "expression", text, operand);
        } else if (p.left >= 0) {
            p.value.type = left == 'd' || right == 'd' ? 'd' : 'i';
        }
    }
    return true;
}

// Works out an expression's parts, one after the other, each a step.
struct Worker {
    Expression& e;
    const Names& names;
    Refusal* refusal;

    // The step that part P took, with the values of its operands.
    Step& step(const Part& p, const char* kind) const
    {
        Step& s = e.steps[e.count++];
        s.start = p.start;
        s.length = p.length;
        s.kind = kind;
        s.value = p.value;
        const int operands[] = { p.left, p.right };
        for (const int operand : operands) {
            if (operand >= 0) {
                s.operand[s.operands++] = e.parts[operand].value;
            }
        }
        return s;
    }

    // The operand O of a double operation, converted to a double where it
    // is an int, with a step of its own that says so.
    double as_double(int o) const
    {
        const Part& operand = e.parts[o];
        if (operand.value.type == 'd') {
            return operand.value.d;
        }
        Part converted = operand;
        converted.value = Typed { 'd', 0, static_cast<double>(operand.value.i) };
        converted.left = o;
        converted.right = -1;
        step(converted, "convert");
        return converted.value.d;
    }

    // Refuses part P, for what C++ leaves undefined, NAME, with values.
    bool undefined(const Part& p, const char* name, const char* v2, const char* v3 = nullptr,
        const char* v4 = nullptr) const
    {
        char text[refusal_value_size];
        part_of(e.text, { p.start, p.length }, text);
        return refuse(refusal, name, "expression", text, v2, v3, v4);
    }

    // A cast of O's value to P's type: to an int, toward zero, where an
    // int holds it.
    bool cast(Part* p, const Typed& o) const
    {
        if (p->value.type == 'd') {
            p->value.d = o.type == 'd' ? o.d : static_cast<double>(o.i);
            return true;
        }
        if (o.type == 'i') {
            p->value.i = o.i;
            return true;
        }
        if (o.d > static_cast<double>(INT_MIN) - 1.0 && o.d < static_cast<double>(INT_MAX) + 1.0) {
            p->value.i = static_cast<int>(o.d);
            return true;
        }
        char value[refusal_value_size];
        shortest_decimal(o.d, value, sizeof value);
        return undefined(*p, "cast-out-of-range", value);
    }

    // An operation of doubles, each operand made one first: / by zero
    // refused, whatever IEEE 754 hardware would give.
    bool real(Part* p, double* x, double* y) const
    {
        *x = as_double(p->left);
        *y = as_double(p->right);
        if (p->node == Node::add) {
            p->value.d = *x + *y;
        } else if (p->node == Node::subtract) {
            p->value.d = *x - *y;
        } else if (p->node == Node::multiply) {
            p->value.d = *x * *y;
        } else if (*y != 0) {
            p->value.d = *x / *y;
        } else {
            char dividend[refusal_value_size];
            char zero[refusal_value_size];
            shortest_decimal(*x, dividend, sizeof dividend);
            shortest_decimal(*y, zero, sizeof zero);
            return undefined(*p, "double-divide-by-zero", dividend, zero, divided_by_zero(*x, *y));
        }
        return true;
    }

    // An operation of ints: refused where no int holds its result, and /
    // and % by zero, or of INT_MIN by -1.
    bool integer(Part* p, int x, int y) const
    {
        const char* sign = p->node == Node::divide ? "/" : "%";
        long long exact = 0;
        if (p->node == Node::add) {
            exact = static_cast<long long>(x) + y;
        } else if (p->node == Node::subtract) {
            exact = static_cast<long long>(x) - y;
        } else if (p->node == Node::multiply) {
            exact = static_cast<long long>(x) * y;
        } else if (y == 0) {
            char dividend[16];
            (void)snprintf(dividend, sizeof dividend, "%d", x);
            return undefined(*p, "int-divide-by-zero", dividend, sign);
        } else if (x == INT_MIN && y == -1) {
            return undefined(*p, "int-quotient-too-large", sign);
        } else {
            // Truncated toward zero; the remainder with the dividend's sign.
            p->value.i = p->node == Node::divide ? x / y : x % y;
            return true;
        }
        if (exact < INT_MIN || exact > INT_MAX) {
            char result[32];
            (void)snprintf(result, sizeof result, "%lld", exact);
            return undefined(*p, "int-overflow", result);
        }
        p->value.i = static_cast<int>(exact);
        return true;
    }

    // Part P worked out, and its step.
    bool work(Part* p) const
    {
        const Typed left = p->left >= 0 ? e.parts[p->left].value : Typed();
        const char* const kinds[] = { "name", "literal", "literal", "plus", "negate", "cast",
            "cast", "add", "subtract", "multiply", "divide", "remainder" };
        const char* kind = kinds[static_cast<int>(p->node)];
        double x = 0;
        double y = 0;
        bool done = true;
        switch (p->node) {
        case Node::name: {
            const int which = p->value.i;
            p->value.i = which == 'a' ? names.a : names.b;
            p->value.d = which == 'f' ? names.f : names.g;
            break;
        }
        case Node::integer:
        case Node::real:
        case Node::plus:
            p->value = p->node == Node::plus ? left : p->value;
            break;
        case Node::negate:
            if (left.type == 'i' && left.i == INT_MIN) {
                return undefined(*p, "int-overflow", "2147483648");
            }
            p->value = left.type == 'i' ? Typed { 'i', -left.i, 0 } : Typed { 'd', 0, -left.d };
            break;
        case Node::to_int:
        case Node::to_double:
            done = cast(p, left);
            break;
        default:
            done = p->value.type == 'd' ? real(p, &x, &y)
                                        : integer(p, left.i, e.parts[p->right].value.i);
        }
        if (!done) {
            return false;
        }
        Step& s = step(*p, kind);
        if (p->left >= 0 && p->right >= 0 && p->value.type == 'd') {
            // The operands as the operation took them, converted.
            s.operand[0] = Typed { 'd', 0, x };
            s.operand[1] = Typed { 'd', 0, y };
        }
        return true;
    }
};

} // namespace

bool read_expression(const char* text, Expression* e, Refusal* refusal)
{
    if (strlen(text) >= sizeof e->text) {
        char most[16];
        (void)snprintf(most, sizeof most, "%zu", sizeof e->text - 1);
        return refuse(refusal, "expression-too-long", "expression", most);
    }
    (void)snprintf(e->text, sizeof e->text, "%s", text);
    e->part_count = 0;
    Parser parser { Lexer(), *e, refusal };
    parser.lexer.text = e->text;
    parser.lexer.next();
    int part = -1;
    size_t start = 0;
    size_t end = 0;
    if (!parser.expression(&part, &start, &end)) {
        return false;
    }
    if (parser.lexer.token == Token::other) {
        return parser.unknown();
    }
    if (parser.lexer.token != Token::end) {
        return parser.at_token(
            parser.lexer.token == Token::close ? "unopened" : "operator-expected");
    }
    if (!typed(e, refusal)) {
        return false;
    }
    e->value.type = e->parts[part].value.type;
    return true;
}

bool work_out(Expression* e, const Names& names, Refusal* refusal)
{
    e->count = 0;
    const Worker worker { *e, names, refusal };
    for (int k = 0; k < e->part_count; k++) {
        if (!worker.work(&e->parts[k])) {
            return false;
        }
    }
    e->value = e->parts[e->part_count - 1].value;
    return true;
}
