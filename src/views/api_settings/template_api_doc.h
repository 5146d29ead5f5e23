#pragma once

#include "models/template.h"

#include <QFrame>

// One template on the API documentation page: a header band in the type's colour (type badge, name, slug)
// over the template's request snippet with a copy button.
class TemplateApiDoc : public QFrame
{
    Q_OBJECT
public:
    explicit TemplateApiDoc(Template t, QWidget* parent = nullptr);

    // "Email" blue, "SMS" green, "WhatsApp" #25D366, any other type grey.
    static QColor typeColor(const QString& type);

    // Puts the page snippet on the clipboard and says so in the message bar.
    void copySnippet();

private:
    QWidget* buildHeader();
    QWidget* buildCode();

    Template m_template;
    QString m_snippet;
};
