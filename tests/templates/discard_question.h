#pragma once

// Answers the "Discard changes?" question from inside its own event loop (it is modal), the way a user
// would: a click on one of its buttons, or Enter or Escape. Records what the question showed.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

struct DiscardQuestion
{
    // "keep" and "discard" click the button; "enter" and "escape" press the key in the question.
    explicit DiscardQuestion(QString answer) : answer(std::move(answer))
    {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this] { answerIfShown(); });
        poll.start();
    }

    void answerIfShown()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("discardChangesBox"))
            return;
        ++asked;
        title = box->windowTitle();
        text = box->text();
        textFormat = box->textFormat();
        buttons.clear();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        // With TAVRI_SNAPSHOT_DIR set, what the question looks like.
        if (const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR"); !dir.isEmpty())
            box->grab().save(dir + QStringLiteral("/discard_changes_question.png"));
        if (answer == QLatin1String("enter")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (answer == QLatin1String("escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->findChild<QPushButton*>(answer == QLatin1String("discard")
                                             ? QStringLiteral("discardButton")
                                             : QStringLiteral("keepEditingButton"))
                ->click();
        }
    }

    // Whether the answer lets the changes go.
    bool discards() const { return answer == QLatin1String("discard"); }

    QString answer;
    QTimer poll;
    int asked = 0;
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
};
