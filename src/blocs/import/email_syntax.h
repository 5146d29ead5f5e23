#pragma once

#include <QString>

// An e-mail address as a person writes one: a local part, "@", a domain with a dot; no spaces, no second
// "@", no empty dot-separated part, at most 254 characters.
bool isEmailAddress(const QString& text);
