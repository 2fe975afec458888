#pragma once

#include <QByteArray>

#include <optional>

// The status line and headers of a server's answer, as far as the caster
// test needs them to tell a caster from a web server.
struct AnswerHead {
    QByteArray statusLine;
    // 200 of "HTTP/1.1 200 OK" or "SOURCETABLE 200 OK"; 0 for any other line.
    int status = 0;
    // The answer says it comes from a caster: an NTRIP 1 status line, an
    // Ntrip-Version header, a Server named "NTRIP ..." or a gnss/ content
    // type. A caster's refusal may well be an HTML page; it is still a caster's.
    bool ntrip = false;
    bool html = false; // a text/html or application/xhtml+xml content type
    bool sourceTable = false; // a SOURCETABLE status line or a gnss/sourcetable content type
    qsizetype headerBytes = 0;

    void TakeStatusLine(const QByteArray &line);
    void TakeHeader(const QByteArray &line);
};

// The next whole line of `buffer`, taken out of it without its line end;
// nullopt while no line end has come.
std::optional<QByteArray> TakeLine(QByteArray &buffer);

enum class BodyStart { Unknown, WebPage, Other };

// Bytes of a body looked at to tell what it is; blanks alone that long are
// not a web page.
constexpr qsizetype kBodyBytesLooked = 256;

// What the first bytes of a body are. A web page starts, after blanks, with
// "<!DOCTYPE html", "<html", "<head", "<body", "<?xml" or a comment;
// corrections (RTCM 3 frames start with 0xD3) and source tables never do.
// Unknown while the bytes could still become one of those; at the end of
// the body an unknown start that opens a tag counts as a web page.
BodyStart BodyStartOf(const QByteArray &start, bool bodyEnded);
