#pragma once

#include <QString>

// The plain-text form of an e-mail's HTML, stored as the template's message: every tag (<...>) removed, each
// run of white space turned into one space, and the ends trimmed. Entities such as &amp; stay as written.
QString stripHtmlTags(const QString& html);
