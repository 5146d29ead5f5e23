#pragma once

#include <QString>
#include <QStringList>

// Mobile numbers in E.164 through libphonenumber, a number without a country code read in the default
// region. Safe to use from several threads at once.
class PhoneNormaliser
{
public:
    // Why the library refuses a number.
    enum class Problem : quint8
    {
        None,
        InvalidCountryCode,
        NotANumber,
        TooShortAfterIdd,
        TooShort,
        TooLong,
        ImpossibleLength,
        LocalOnly,
        NotValid,
    };

    struct Result
    {
        QString e164; // "+254712345678", or empty
        Problem problem = Problem::None;
    };

    explicit PhoneNormaliser(QString region);

    Result normalise(const QString& text) const;
    const QString& region() const { return m_region; }

    static QString problemText(Problem problem);
    // The regions the library knows (two-letter codes), sorted.
    static QStringList regions();
    // The system locale's region when the library knows it, else "US".
    static QString defaultRegion();
    // The country calling code of a region ("KE" -> 254).
    static int callingCode(const QString& region);

private:
    QString m_region;
    std::string m_regionCode;
};
