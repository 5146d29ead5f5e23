#pragma once

#include <QString>

// Writes text to the system clipboard.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    // Writes a secret (a token, an API key), marked so that clipboard managers keep it out of their history.
    virtual void setSecret(const QString& secret) = 0;
    // Empties the clipboard when it still holds exactly the last secret written by setSecret; whatever was
    // copied since stays. Called when the session ends.
    virtual void clearSecret() = 0;
};
