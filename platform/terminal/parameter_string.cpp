/*
 * Expands a terminfo-style parameterised string with two integers. run copies plain characters,
 * drops $<...> padding and hands the character after each % to op, which works on a stack of ints.
 * Conditionals are not parsed into a tree: the branches not taken are jumped over in the text by
 * moving at_. Each expansion has its own Expander, so nothing carries over to the next.
 */
#include "platform/terminal/parameter_string.h"

#include <array>
#include <vector>

namespace pc {
namespace {

// One pass over a format: a stack machine with the two parameters and conditionals.
class Expander {
 public:
  Expander(std::string_view format, int p1, int p2) : format_(format), params_{p1, p2} {}

  std::string run() {
    while (at_ < format_.size()) {
      const char c = format_[at_++];
      if (c == '$' && peek() == '<') {
        skipPadding();
      } else if (c != '%') {
        out_ += c;
      } else if (at_ < format_.size()) {
        op(format_[at_++]);
      }
    }
    return out_;
  }

 private:
  // Gives NUL at the end, so a final $ is copied as it is.
  char peek() const { return at_ < format_.size() ? format_[at_] : '\0'; }

  void skipPadding() {
    const size_t end = format_.find('>', at_);
    // Padding that is never closed swallows the rest of the format.
    at_ = end == std::string_view::npos ? format_.size() : end + 1;
  }

  int pop() {
    // An empty stack yields 0.
    if (stack_.empty()) return 0;
    const int v = stack_.back();
    stack_.pop_back();
    return v;
  }
  void push(int v) { stack_.push_back(v); }

  void binary(char op) {
    // The right operand was pushed last, so it comes off first: %{10}%{3}%- gives 7.
    const int b = pop();
    const int a = pop();
    switch (op) {
      case '+': push(a + b); break;
      case '-': push(a - b); break;
      case '*': push(a * b); break;
      case '/': push(b ? a / b : 0); break;
      case 'm': push(b ? a % b : 0); break;
      case '&': push(a & b); break;
      case '|': push(a | b); break;
      case '^': push(a ^ b); break;
      case '=': push(a == b); break;
      case '<': push(a < b); break;
      case '>': push(a > b); break;
      case 'A': push(a && b); break;
      case 'O': push(a || b); break;
      default: break;
    }
  }

  void literal() {
    int v = 0;
    while (at_ < format_.size() && format_[at_] != '}') v = v * 10 + (format_[at_++] - '0');
    ++at_;
    push(v);
  }

  // %p1 and %p2 are the parameters; %p3 to %p9 are given as 0.
  void parameter() {
    const int n = peek() - '1';
    ++at_;
    push(n == 0 || n == 1 ? params_[n] : 0);
  }

  // Skips to the %e or %; that matches the current conditional (elseToo: %e counts).
  void skipBranch(bool elseToo) {
    int depth = 0;
    while (at_ + 1 < format_.size()) {
      if (format_[at_] != '%') {
        ++at_;
        continue;
      }
      const char c = format_[at_ + 1];
      // Stepping over both characters keeps the second % of %% from starting an operator.
      at_ += 2;
      if (c == '?') ++depth;
      if (c == ';' && depth-- == 0) return;
      if (c == 'e' && elseToo && depth == 0) return;
    }
    at_ = format_.size();
  }

  void op(char c) {
    switch (c) {
      case '%': out_ += '%'; break;
      case 'd': out_ += std::to_string(pop()); break;
      case 'c': out_ += static_cast<char>(pop()); break;
      case 'p': parameter(); break;
      case 'i':
        // Changes the parameters themselves, so a later %p1 sees the new value but one already
        // pushed does not.
        ++params_[0];
        ++params_[1];
        break;
      case '{': literal(); break;
      case '!': push(!pop()); break;
      case '~': push(~pop()); break;
      case '?':
      case ';': break;
      case 't':
        // A false condition resumes after the matching %e, where another condition may follow. In
        // %?%p1%{8}%<%tA%e%p1%{16}%<%tB%eC%; a p1 of 9 fails the first test, passes the second and
        // writes B.
        if (!pop()) skipBranch(true);
        break;
      // Reached after a taken branch, so everything up to the matching %; is skipped, further %e
      // parts included.
      case 'e': skipBranch(false); break;
      default: binary(c); break;
    }
  }

  std::string_view format_;
  std::array<int, 2> params_;
  std::vector<int> stack_;
  size_t at_ = 0;
  std::string out_;
};

}  // namespace

std::string expandParameters(std::string_view format, int p1, int p2) { return Expander(format, p1, p2).run(); }

}  // namespace pc
