// Splits stored-form text into tokens for the form reader, with the line of each token.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TFormTokenKind : unsigned char { End, Ident, Integer, Float, String, Symbol };

struct TFormToken {
    TFormTokenKind Kind = TFormTokenKind::End;
    // Ident: the name; Integer and Float: the number as written ("-12", "$FF", "2.5e3");
    // String: the decoded bytes; Symbol: the character.
    std::string Text;
    int Line = 1;

    bool IsSymbol(char c) const { return Kind == TFormTokenKind::Symbol && Text.size() == 1 && Text[0] == c; }
    bool IsIdent(std::string_view name) const;
};

// Raises EReadError ("line N: ...") for a character that starts no token, an unterminated
// string, a malformed number or a character code above 255.
class TFormLexer {
public:
    explicit TFormLexer(std::string_view text) : text_(text) {}

    const TFormToken& Peek();
    TFormToken Next();

private:
    TFormToken Scan();
    void ScanNumber(TFormToken& token);
    void ScanString(TFormToken& token);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    TFormToken peeked_;
    bool hasPeeked_ = false;
};

// "line N: what" as an EReadError.
[[noreturn]] void ThrowReadError(int line, const std::string& what);
// A token as an error message names it: 'Foo', the number 12, a string, the end of the text.
std::string DescribeToken(const TFormToken& token);
