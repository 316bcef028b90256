// What numdemo-try says when it refuses a question: each refusal by its
// name, in English, {0} standing for the argument it is about and {1} to
// {4} for its values. The web page says the same refusals, by the same
// names, in English and in Czech.

#include "format.h"

#include <stdio.h>
#include <string.h>

namespace {

// Turns a refused question into an English sentence. A check calls refuse, which records the
// refusal's name, the arguments it is about and up to four values as text; refusal_message later
// finds the sentence by that name and puts the values in. Before that, quote, place and
// named_by_code can turn a piece of the input into text that fits one value slot. Nothing here
// keeps state between calls: the tables are constant, and a refusal lives wholly in the caller's
// Refusal. The macro ends several sentences with the same advice, joined on as an adjacent string
// literal.
#define CONVERSIONS "give one of d i u x X o f F e E g G"

// Serves two lookups: refusal names to sentences in messages, and argument names to words in
// argument_words.
struct Message {
    const char* name;
    const char* text;
};
// A name must match the one given to refuse byte for byte, or the reader sees the bare name
// instead of a sentence. The texts are never used as printf formats, so a % in them is plain text:
// "%{1}" with the value "a" becomes "%a".
constexpr Message messages[] = {
    { "escape-at-end", "the format ends in a \\ that escapes nothing" },
    { "unescaped-quote",
        "the \" at character {1} would end C's string: give the format without quotes around it, "
        "and write a \" in it as \\\"" },
    { "unknown-escape", "\\{1} is not an escape this reads: only \\n, \\t, \\\\ and \\\"" },
    { "format-too-long", "the format is longer than {1} bytes" },
    { "control-character",
        "{0} holds a control character, {1}: write a line feed as \\n, and a tab as \\t or as it "
        "is" },
    { "stray-control-character",
        "{0} holds a control character, {1}: a number or an expression here is written without "
        "one" },
    { "width-too-large", "the width is more than {1}: give at most {1}" },
    { "precision-too-large", "the precision is more than {1}: give at most {1}" },
    { "numbered-argument",
        "a numbered argument, as %1$d, is not in C's printf: give the conversion alone" },
    { "not-a-flag", "{1} is not a flag of C's printf: its flags are -, +, space, # and 0" },
    { "misplaced-flag", "\"{1}\" is a flag, which stands right after the %, before the width" },
    { "star-width", "* takes the width from another argument: give the width as a number" },
    { "star-precision",
        "* takes the precision from another argument: give the precision as a number" },
    { "length-modifier",
        "{1} is a length modifier, for a value of another type: this gives the value as an int, an "
        "unsigned int or a double, so write the conversion without it" },
    { "lone-percent", "the format ends in a lone %: write %% for a % sign" },
    { "no-letter", "the format ends in a conversion with no letter: " CONVERSIONS },
    { "percent-with-fields", "{1} is not %%: C writes a % for %% alone, with nothing between" },
    { "conversion-n", "%n takes a pointer to write a count to, not a number: " CONVERSIONS },
    { "conversion-s", "%s takes a string, not a number: " CONVERSIONS },
    { "conversion-p", "%p takes a pointer, not a number: " CONVERSIONS },
    { "conversion-c",
        "%c writes the character whose code its int is, not the number: " CONVERSIONS },
    { "conversion-a", "%{1}, a real in hexadecimal, is not one this answers: " CONVERSIONS },
    { "conversion-b",
        "%{1}, an unsigned int in binary, is new in C23, and not every C library has "
        "it: " CONVERSIONS },
    { "unknown-conversion", "%{1} is not a conversion of C's printf: " CONVERSIONS },
    { "alternate-integer",
        "the # flag with %{1} is undefined in C: it is for o, x, X and the reals" },
    { "second-conversion",
        "the format has a second conversion: it takes one value, so give it one conversion" },
    { "no-conversion", "the format has no conversion: give it one, as %d or %f, for the value" },
    { "empty", "{0} is empty: give a number" },
    { "leading-space", "{0}: \"{1}\" begins with a space: give the number alone" },
    { "trailing-space", "{0}: \"{1}\" ends with a space: give the number alone" },
    { "not-whole",
        "{0}: {1} is not written as a whole number in decimal digits, and %{2} takes an {3}" },
    { "operand-not-whole",
        "{0}: {1} is not written as a whole number in decimal digits, and {0} is an int" },
    { "not-decimal", "{0}: \"{1}\" is not a number in decimal" },
    { "octal-value",
        "{0}: the digits of {1} begin with 0, which makes it octal in C++: "
        "write them without the 0" },
    { "too-large", "{0}: {1} is larger than the largest {2}, {3}" },
    { "negative-unsigned", "{0}: {1} is negative, and an {2} is 0 to {3}" },
    { "too-small", "{0}: {1} is smaller than the smallest {2}, {3}" },
    { "not-a-number", "{0}: \"{1}\" is not a number" },
    { "out-of-range",
        "{0}: {1} is out of a double's range, from -1.7976931348623157e308 to "
        "1.7976931348623157e308" },
    { "too-few-arguments", "too few arguments: give a format and a value, or --divide A B F G" },
    { "too-many-arguments", "too many arguments: give a format and a value, or --divide A B F G" },
    { "expression-arguments",
        "--expression takes a format and an expression, then a, b, f and g, or none of them" },
    { "too-few-operands", "too few operands: --divide takes four, A B F G" },
    { "too-many-operands", "too many operands: --divide takes four, A B F G" },
    { "not-an-int",
        "{1}: {2} does not fit in an int, and C++ leaves converting it to one undefined" },
    { "divides-by-zero", "{1}: {2} {3} 0 divides an int by zero, which C++ leaves undefined" },
    { "quotient-too-large",
        "{1}: {2} {3} -1 is undefined in C++: the quotient, 2147483648, is larger than the largest "
        "int, 2147483647" },
    { "expression-empty", "the expression is empty: give one, as a / b" },
    { "expression-too-long", "the expression is longer than {1} bytes" },
    { "expression-too-deep", "the expression nests more than {1} deep" },
    { "missing-operand", "{1} at character {2} has no operand after it" },
    { "operand-expected", "{1} at character {2} has no operand before it" },
    { "operator-expected",
        "{1} at character {2} follows an operand with no operator between them" },
    { "unopened", "the ) at character {2} closes no (" },
    { "unclosed", "the ( at character {2} is never closed" },
    { "unknown-character", "{1} at character {2} is not in C++'s expressions of ints and doubles" },
    { "not-an-operator",
        "{1} at character {2} is not an operator this takes: + - * / % and the casts" },
    { "increment",
        "{1} at character {2} is C++'s increment or decrement, which changes a variable: put a "
        "space between two signs, as - -a or + +a" },
    { "unknown-name", "{1} at character {2} is not one of the names this takes: a, b, f and g" },
    { "other-type",
        "{1} at character {2} is a type this does not take: the casts are to int and double" },
    { "keyword", "{1} at character {2} is a keyword of C++ that this does not take" },
    { "type-not-value",
        "{1} at character {2} is a type, not a value: a cast is ({1}) before a value" },
    { "static-cast",
        "static_cast takes <int> or <double>, then its operand in parentheses, and {1} at "
        "character "
        "{2} is not that" },
    { "static-cast-ends",
        "static_cast takes <int> or <double>, then its operand in parentheses, and the expression "
        "ends first" },
    { "function-type-cast",
        "C++ reads ({1}) before {2} at character {3} as a cast to a function's type, which it does "
        "not compile: write {1} without the parentheses around it" },
    { "empty-cast",
        "{1} at character {2} has nothing in its parentheses: this takes a cast of a value there, "
        "as int(a) or double(f)" },
    { "cast",
        "a cast is (int) or (double) before its operand, and {1} at character {2} is not that" },
    { "octal-literal", "{1} begins with 0, which makes it octal in C++: write it without the 0" },
    { "literal-too-large",
        "{1} is larger than the largest int, 2147483647: in C++ it is a long or a long long, the "
        "first that holds it, not an int" },
    { "literal-larger-than-long-long",
        "{1} is larger than the largest long long, 9223372036854775807, and a decimal literal has "
        "no larger type in standard C++" },
    { "negated-literal-too-large",
        "-{1} is - applied to {1}, which is larger than the largest int and so a long or a long "
        "long in C++, not an int" },
    { "not-a-literal",
        "{1} is not an int or double literal in decimal: write digits, with a point or an exponent "
        "for a double" },
    { "literal-out-of-range",
        "{1} is out of a double's range: its largest is 1.7976931348623157e308" },
    { "remainder-of-double",
        "{1}: % takes two ints, and {2} is a double: C++ does not compile it" },
    { "int-overflow",
        "{1}: the result, {2}, is no int (they are -2147483648 to 2147483647), and C++ leaves an "
        "int "
        "operation whose result no int holds undefined" },
    { "int-divide-by-zero", "{1}: {2} {3} 0 divides an int by zero, which C++ leaves undefined" },
    { "int-quotient-too-large",
        "{1}: -2147483648 {2} -1 is undefined in C++: the quotient, 2147483648, is larger than the "
        "largest int, 2147483647" },
    { "double-divide-by-zero",
        "{1}: {2} / {3} divides a double by zero, which C++ leaves undefined, though IEEE 754 "
        "hardware gives {4}" },
    { "cast-out-of-range",
        "{1}: {2} does not fit in an int, and C++ leaves converting it to one undefined" },
    { "expression-takes-int",
        "the expression is a double, and %{1} takes an {3}: write it as (int)({2}), or give %f" },
    { "expression-takes-double",
        "the expression is an int, and %{1} takes a double: write it as (double)({2}), or give "
        "%d" },
    { "expression-negative-unsigned",
        "the expression is {2}, a negative int, and %{1} takes an unsigned int" },
};

#undef CONVERSIONS

// How a message names the argument that ARGUMENTS begins with.
const char* argument_words(const char* arguments)
{
    // Only the first three differ from their own names; the operands are listed so that a list
    // such as "a,b" comes out as "a" alone.
    constexpr Message words[] = {
        { "format", "the format" },
        { "value", "the value" },
        { "expression", "the expression" },
        { "a", "a" },
        { "b", "b" },
        { "f", "f" },
        { "g", "g" },
    };
    // The length of the first name: 1 for "a,b", and the whole length where there is no comma.
    const size_t n = strcspn(arguments, ",");
    // Both length and bytes have to match, as neither is enough alone: "f" is a prefix of
    // "format", and "a" is as long as "b".
    for (const Message& w : words) {
        // (No std::find_if: no C++ library to link for WebAssembly.)
        // cppcheck-suppress useStlAlgorithm
        if (strlen(w.name) == n && strncmp(w.name, arguments, n) == 0) {
            return w.text;
        }
    }
    // A name that is not in the table is shown as it was given, with any commas and further names
    // still in it.
    return arguments;
}

} // namespace

// The values are the message's {1} to {4}, in that order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool refuse(Refusal* refusal, const char* name, const char* arguments, const char* v1,
    const char* v2, const char* v3, const char* v4)
{
    // Only the pointers to the name and the arguments are kept, so both strings must outlive the
    // refusal, as string literals do. The values, in contrast, are copied below, so a caller may
    // pass local buffers.
    refusal->name = name;
    refusal->arguments = arguments;
    // Starting from 0 lets a Refusal be filled again. Slots past the new count keep their earlier
    // text, so count alone says which values belong to this refusal.
    refusal->count = 0;
    const char* const values[] = { v1, v2, v3, v4 };
    for (const char* value : values) {
        // The first null ends the list, so a value after a gap is dropped: v1 and v3 without v2
        // give a count of 1.
        if (value == nullptr) {
            break;
        }
        (void)snprintf(refusal->values[refusal->count], refusal_value_size, "%s", value);
        refusal->count++;
    }
    return false;
}

// TEXT must end in a NUL. The result always does too, and it takes at most the 256 bytes of one
// value slot.
void quote(const char* text, char (&out)[refusal_value_size])
{
    constexpr int most = 60;
    // The three UTF-8 bytes of the ellipsis, as escapes, so that they do not depend on the source
    // file's encoding. With its NUL the array is 4 bytes long.
    const char ellipsis[] = "\xe2\x80\xa6";
    size_t n = 0;
    int characters = 0;
    // n counts bytes while characters counts only the bytes that begin one. The loop stops at the
    // start of the 61st character, so the 60th keeps all its continuation bytes; a text of exactly
    // 60 runs to its NUL and is not cut.
    for (; text[n] != '\0'; n++) {
        if (begins_character(text[n]) && ++characters > most) {
            break;
        }
    }
    // 256 - 4 = 252 bytes, which leaves space for the ellipsis and its NUL. Sixty characters of at
    // most 4 bytes need only 240, so this limit matters for malformed text, whose stray
    // continuation bytes are not counted as characters.
    const size_t room = sizeof out - sizeof ellipsis;
    if (n > room) {
        n = room;
    }
    memcpy(out, text, n);
    out[n] = '\0';
    // If the copy stopped before the text's own NUL, something was left out, whichever of the two
    // limits stopped it.
    if (text[n] != '\0') {
        // Overwrites the NUL just written and brings its own, ending at byte 252 + 4 = 256 at the
        // latest.
        memcpy(out + n, ellipsis, sizeof ellipsis);
    }
}

// AT must not lie beyond the end of TEXT, as the loop does not look for the NUL.
void place(const char* text, size_t at, char (&out)[refusal_value_size])
{
    // Starts at 1 because the characters before AT are counted, not the one at it. In "é+" the +
    // is byte 2, but only one of the two bytes before it begins a character, so its place is 2.
    int characters = 1;
    for (size_t i = 0; i < at; i++) {
        characters += begins_character(text[i]) ? 1 : 0;
    }
    (void)snprintf(out, sizeof out, "%d", characters);
}

bool named_by_code(const char* p, size_t length, char (&out)[refusal_value_size])
{
    // One byte is ASCII, which is never named by code here. The bounds also keep the lookups by
    // length in leads and least inside their arrays.
    if (length < 2 || length > 4) {
        return false;
    }
    // The code, from the lead byte's bits and each continuation byte's six.
    const auto lead = static_cast<unsigned char>(p[0]);
    // Indexed by length: the high bits that a lead byte has for 2, 3 or 4 bytes. The first two
    // entries only fill the places of lengths 0 and 1.
    const unsigned char leads[] = { 0, 0, 0xc0, 0xe0, 0xf0 };
    // The mask takes in one bit more than the lead's own, which must be 0, so that a longer
    // sequence's lead does not pass. For length 2 it is 0xc0 | 0x20 = 0xe0, for 3 it is 0xf0 and
    // for 4 it is 0xf8.
    if ((lead & (leads[length] | 0x20 >> (length - 2))) != leads[length]) {
        return false;
    }
    // Keeps the lead's payload: 5 bits for length 2, 4 for length 3 and 3 for length 4.
    unsigned code = lead & (0x3f >> (length - 1));
    for (size_t i = 1; i < length; i++) {
        // A byte that begins a character inside the sequence means that P holds more than one
        // character, or a broken one.
        if (begins_character(p[i])) {
            return false;
        }
        // For the bytes c2 a0, the lead leaves 2, and 2 << 6 | 0x20 is 0xa0, which is written as
        // U+00A0.
        code = code << 6 | (static_cast<unsigned char>(p[i]) & 0x3f);
    }
    // Both ends of a range belong to it, so a single code has the same first and last.
    const struct {
        unsigned first;
        unsigned last;
    } unseen[] = {
        { 0xa0, 0xa0 },
        { 0xad, 0xad },
        { 0x300, 0x36f },
        { 0x61c, 0x61c },
        { 0x1680, 0x1680 },
        { 0x180e, 0x180e },
        { 0x1ab0, 0x1aff },
        { 0x1dc0, 0x1dff },
        { 0x2000, 0x200f },
        { 0x2028, 0x202f },
        { 0x205f, 0x206f },
        { 0x20d0, 0x20ff },
        { 0x3000, 0x3000 },
        { 0xfe00, 0xfe0f },
        { 0xfe20, 0xfe2f },
        { 0xfeff, 0xfeff },
        { 0xe0000, 0xe007f },
        { 0xe0100, 0xe01ef },
    };
    // (A code written in more bytes than it needs is no character.)
    const unsigned least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // The test against least turns away overlong forms: e0 82 a0 also decodes to 0xa0, but three
    // bytes are only right from 0x800 on.
    for (const auto& range : unseen) {
        // cppcheck-suppress useStlAlgorithm
        if (code >= least[length] && code >= range.first && code <= range.last) {
            (void)snprintf(out, sizeof out, "U+%04X", code);
            return true;
        }
    }
    // OUT is left untouched here, so a caller may read it only after true.
    return false;
}

// SIZE must be at least 1, as the closing NUL is written in any case. A message that does not fit
// is cut short without notice.
void refusal_message(const Refusal& refusal, char* out, size_t size)
{
    // Stands if no entry matches, so that an unlisted refusal still says something.
    const char* text = refusal.name;
    for (const Message& m : messages) {
        if (strcmp(m.name, refusal.name) == 0) {
            text = m.text;
        }
    }
    size_t n = 0;
    // The + 1 keeps a byte free for the NUL, here and in the inner loop.
    for (const char* p = text; *p != '\0' && n + 1 < size; p++) {
        const char* put = nullptr;
        // Only {0} to {4} are placeholders; any other brace is copied as it is. The tests run left
        // to right and stop at a mismatch, so none of them reads past the text's NUL.
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '4' && p[2] == '}') {
            const int k = p[1] - '0';
            // The values count from 0 and the placeholders from 1, as {0} is the argument. With
            // "q" as its first value, "unknown-escape" begins "\q is not an escape".
            put = k == 0 ? argument_words(refusal.arguments) : refusal.values[k - 1];
            // Skips the digit and the closing brace; the loop's own p++ then steps past the third
            // character.
            p += 2;
        }
        if (put == nullptr) {
            out[n++] = *p;
            continue;
        }
        // What is put in is not searched for placeholders, so a "{1}" that the learner typed shows
        // up as typed.
        for (; *put != '\0' && n + 1 < size; put++) {
            out[n++] = *put;
        }
    }
    out[n] = '\0';
}
