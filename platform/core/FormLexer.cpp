/*
 * Scans the text on demand, one token at a time: Peek scans a token and keeps it, Next hands that
 * token over, and the call after that scans again from pos_. Scan skips blanks, counts newlines
 * and picks the kind of token from its first character, leaving numbers and strings to their own
 * scanners. Numbers keep their spelling, while strings are decoded here. Since a token cannot span
 * a line break, line_ is still the token's own line when Fail reports it.
 */
#include "platform/core/FormLexer_p.h"

#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string DescribeChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    // Control codes and bytes from 127 up are shown by number, so a form feed reads as #12 and the
    // message stays printable; the unsigned cast above keeps high bytes from turning negative.
    if (code < 32 || code >= 127) return "#" + std::to_string(code);
    return std::string("'") + c + "'";
}

constexpr std::string_view Symbols = "=:.[](),+-<>";

}  // namespace

bool TFormToken::IsIdent(std::string_view name) const { return Kind == TFormTokenKind::Ident && SameIdent(Text, name); }

void ThrowReadError(int line, const std::string& what) {
    throw EReadError("line " + std::to_string(line) + ": " + what);
}

std::string DescribeToken(const TFormToken& token) {
    switch (token.Kind) {
        case TFormTokenKind::End:
            return "the end of the text";
        case TFormTokenKind::Ident:
            return "'" + token.Text + "'";
        case TFormTokenKind::Integer:
        case TFormTokenKind::Float:
            return "the number " + token.Text;
        case TFormTokenKind::String:
            return "a string";
        case TFormTokenKind::Symbol:
            return "'" + token.Text + "'";
    }
    return "a token";
}

const TFormToken& TFormLexer::Peek() {
    if (!hasPeeked_) {
        peeked_ = Scan();
        hasPeeked_ = true;
    }
    return peeked_;
}

TFormToken TFormLexer::Next() {
    Peek();
    // The slot is marked empty as its text is moved out, so the next Peek scans afresh instead of
    // returning the emptied token.
    hasPeeked_ = false;
    return std::move(peeked_);
}

void TFormLexer::Fail(const std::string& what) const { ThrowReadError(line_, what); }

TFormToken TFormLexer::Scan() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            break;
        }
        ++pos_;
    }
    TFormToken token;
    token.Line = line_;
    // The token still has its default kind, End. pos_ stays at the end, so further calls keep
    // returning End.
    if (pos_ >= text_.size()) return token;

    const char c = text_[pos_];
    // A sign belongs to a number when a digit follows directly: -5 is one token, while the '-' of
    // -Inf and the '+' between two quoted strings come out as symbols.
    const bool signedNumber = (c == '-' || c == '+') && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]);
    if (IsIdentStart(c)) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
        token.Kind = TFormTokenKind::Ident;
        token.Text = text_.substr(start, pos_ - start);
    } else if (IsDigit(c) || c == '$' || signedNumber) {
        ScanNumber(token);
    } else if (c == '\'' || c == '#') {
        ScanString(token);
    } else if (Symbols.find(c) != std::string_view::npos) {
        token.Kind = TFormTokenKind::Symbol;
        token.Text = std::string(1, c);
        ++pos_;
    } else {
        Fail("unexpected character " + DescribeChar(c));
    }
    return token;
}

// Decimal integers and doubles as strtod reads them without hex floats, infinities or NaN, and
// $hex integers. The text is kept; the reader converts it for the property's type.
void TFormLexer::ScanNumber(TFormToken& token) {
    const std::size_t start = pos_;
    token.Kind = TFormTokenKind::Integer;
    auto digits = [&](bool (*accept)(char)) {
        const std::size_t from = pos_;
        while (pos_ < text_.size() && accept(text_[pos_])) ++pos_;
        return pos_ > from;
    };
    bool ok = true;
    if (text_[pos_] == '$') {
        ++pos_;
        ok = digits(IsHexDigit);
    } else {
        if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
        digits(IsDigit);
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            token.Kind = TFormTokenKind::Float;
            // A point needs digits after it, so 1. is malformed while 1.5 is a Float.
            ok = digits(IsDigit);
        }
        if (ok && pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            token.Kind = TFormTokenKind::Float;
            if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
            ok = digits(IsDigit);
        }
    }
    // A letter, digit or underscore right behind the number spoils it, as in 12px. The loop below
    // takes in the rest of the word, so that the message shows 12px and not just 12.
    if (ok && pos_ < text_.size() && IsIdentChar(text_[pos_])) ok = false;
    while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.')) ++pos_;
    token.Text = text_.substr(start, pos_ - start);
    if (!ok) Fail("malformed number '" + token.Text + "'");
}

// Quoted pieces ('it''s') and character codes (#13) written next to each other form one string.
void TFormLexer::ScanString(TFormToken& token) {
    token.Kind = TFormTokenKind::String;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\'') {
            ++pos_;
            for (;;) {
                // A string has to close on its own line. The test comes before the read below, so
                // text that ends inside quotes is not read past its end.
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') Fail("unterminated string");
                const char d = text_[pos_++];
                if (d != '\'') {
                    token.Text += d;
                } else if (pos_ < text_.size() && text_[pos_] == '\'') {
                    token.Text += '\'';
                    ++pos_;
                } else {
                    break;
                }
            }
        } else if (c == '#') {
            ++pos_;
            unsigned code = 0;
            const std::size_t from = pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                code = code * 10 + static_cast<unsigned>(text_[pos_] - '0');
                // Checked after each digit, so a long run of digits stops at the first value above
                // 255, long before code could overflow.
                if (code > 255) Fail("character code out of range (0..255)");
                ++pos_;
            }
            if (pos_ == from) Fail("expected a character code after '#'");
            token.Text += static_cast<char>(static_cast<unsigned char>(code));
        } else {
            break;
        }
    }
}
