// A C++ expression of ints and doubles, read as C++ reads it and worked
// out a step at a time by C++'s own operators, each step with its types
// and values; whatever C++ does not compile, or leaves undefined, refused.
#ifndef NUMDEMO_EXPRESSION_H
#define NUMDEMO_EXPRESSION_H

#include "refusal.h"

#include <stddef.h>

// Longer or deeper expressions are refused: no lesson needs them.
constexpr size_t expression_size = 201;
constexpr int expression_depth = 24;
// Each character makes at most two steps: a value and its conversion.
constexpr int expression_steps = 2 * static_cast<int>(expression_size);

// A value of the expression's: an int (type 'i') or a double ('d').
struct Typed {
    char type = 'i';
    int i = 0;
    double d = 0;
};

// One step: what C++ did for the part of the expression from START,
// LENGTH bytes of it, and the value that it gave. KIND is what the step
// is: a name or a literal; negate or plus (unary); add, subtract,
// multiply, divide, remainder; convert (an int converted to double for the
// double beside it); cast (to the value's type). OPERANDS are the values
// it worked on.
struct Step {
    size_t start = 0;
    size_t length = 0;
    const char* kind = "";
    Typed value;
    int operands = 0;
    Typed operand[2];
};

// A part of the expression as it was read: a name, a literal, or an
// operation on the parts before it.
enum class Node {
    name,
    integer,
    real,
    plus,
    negate,
    to_int,
    to_double,
    add,
    subtract,
    multiply,
    divide,
    remainder
};
struct Part {
    Node node = Node::name;
    size_t start = 0;
    size_t length = 0;
    int left = -1;
    int right = -1;
    Typed value;
};

struct Expression {
    char text[expression_size] = {};
    // Its parts, each after those it works on: the last is the whole.
    Part parts[expression_size];
    int part_count = 0;
    // What working it out did, in order.
    Step steps[expression_steps];
    int count = 0;
    // The value of the whole.
    Typed value;
};

// Reads TEXT into E as C++ reads it, with the type of each part: true; or
// false, with REFUSAL saying why C++ does not compile it.
bool read_expression(const char* text, Expression* e, Refusal* refusal);

// The values of the names an expression may use.
struct Names {
    int a;
    int b;
    double f;
    double g;
};

// Works out E, which read_expression read, for NAMES, a step at a time:
// true; or false, with REFUSAL saying what C++ leaves undefined.
bool work_out(Expression* e, const Names& names, Refusal* refusal);

#endif
