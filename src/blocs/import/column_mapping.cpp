/*
 * Guesses which header column feeds each client field by reducing every header cell to a key and
 * looking up the keys in lists of accepted spellings.
 */
#include "blocs/import/column_mapping.h"

#include <initializer_list>

namespace {

// "E-mail address" -> "emailaddress".
QString key(const QString& cell)
{
    QString result;
    result.reserve(cell.size());
    for (const QChar c : cell)
        if (c.isLetterOrNumber())
            result.append(c.toLower());
    return result;
}

int find(const QStringList& keys, std::initializer_list<const char*> spellings)
{
    // Spellings are tried in list order, so an earlier spelling wins over an earlier column: with
    // the header "Phone, Mobile" the mobile column is 1.
    for (const char* spelling : spellings) {
        const int index = int(keys.indexOf(QLatin1String(spelling)));
        if (index >= 0)
            return index;
    }
    return -1;
}

} // namespace

ColumnMapping ColumnMapping::guess(const QStringList& header)
{
    QStringList keys;
    keys.reserve(header.size());
    for (const QString& cell : header)
        keys.append(key(cell));
    ColumnMapping mapping;
    mapping.name = find(keys, {"name", "fullname", "clientname", "contactname", "contact"});
    // A last-name column is sought only when the name came from a first-name column, so a "Name"
    // column is never joined with a surname.
    if (mapping.name < 0) {
        mapping.name = find(keys, {"firstname", "givenname", "forename"});
        if (mapping.name >= 0)
            mapping.lastName = find(keys, {"lastname", "surname", "familyname"});
    }
    mapping.mobile = find(keys, {"mobile", "phone", "cell", "phonenumber", "mobilenumber", "mobilephone",
                                 "cellphone", "cellnumber", "msisdn", "telephone", "tel"});
    mapping.email = find(keys, {"email", "emailaddress", "mail"});
    mapping.city = find(keys, {"city", "town"});
    mapping.dob = find(keys, {"birthday", "dob", "dateofbirth", "birthdate"});
    return mapping;
}
