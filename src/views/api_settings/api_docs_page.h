#pragma once

#include "models/template.h"

#include <QList>
#include <QWidget>

// The webhook API documentation for a list of templates: the base address, how to authenticate, and one
// ready-made request per template; "Copy all" copies the whole document.
class ApiDocsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ApiDocsPage(QList<Template> templates, QWidget* parent = nullptr);

    // Puts the full document on the clipboard and says so in the message bar.
    void copyAll();

protected:
    // The back button shows only while the page sits on a route stack with a page below it.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBody();

    QList<Template> m_templates;
    QWidget* m_backButton = nullptr;
};
