#pragma once

#include <QString>

struct Template;

// The ready-made webhook request for a template, as a command-line HTTP request (curl) over several lines.
// Templates of type "Email" get a send-email request naming the template by slug with its placeholders as
// "template_data"; every other template gets the same send-sms request. The address is a single-quoted word
// and the slug a JSON string of printable ASCII (SnippetText), so a pasted snippet runs what it shows.
class WebhookSnippet
{
public:
    // The example recipient of the e-mail request.
    static constexpr auto kExampleRecipient = "john@example.com";

    // The card variant: ends with a line feed. Addressed to the configured web address (Apis::webAddress()).
    static QString apiSnippet(const Template& t);
    static QString apiSnippet(const Template& t, const QString& webAddress);
    // The page variant (documentation page and full document): no line feed after the last line.
    static QString buildSnippet(const Template& t);
    static QString buildSnippet(const Template& t, const QString& webAddress);

private:
    static QString smsSnippet(const QString& webAddress);
    static QString emailSnippet(const Template& t, const QString& webAddress);
};
