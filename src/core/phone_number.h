#pragma once

#include <QString>

// A typed phone number the recipient pickers accept from their "Add Number" button: an optional leading
// plus sign and one or more decimal digits, nothing else (no spaces, dashes or brackets, no trimming).
bool isPhoneNumber(const QString& text);
