// Unsaved changes against tavri-sim, the whole app signed in: closing the window while a dialog or the
// e-mail template editor holds changes asks "Discard changes?" first (Keep editing keeps the window and the
// changed one in front; Discard closes and drops the editor's draft), then, while a sending job runs,
// "Pause and quit" / "Keep the app open"; switching the home entry away from a screen whose dialog holds
// changes asks the same.
#include "blocs/home/home_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "blocs/splash/splash_cubit.h"
#include "blocs/templates/email_draft_keeper.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "models/send_job_pacing.h"
#include "models/send_job_recipient.h"
#include "my_app.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "support/wait.h"
#include "templates/discard_question.h"
#include "views/home/home_screen.h"
#include "views/templates/add_email_template_page.h"
#include "views/templates/add_template_dialog.h"
#include "views/templates/email_template_form.h"
#include "views/templates/icon_text_field.h"
#include "views/templates/template_type_dialog.h"
#include "views/templates/templates_screen.h"
#include "widgets/discard_changes_guard.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Saves a PNG of the widget only when TAVRI_SNAPSHOT_DIR is set. Pending events are processed
// first so the grab shows the latest paint.
void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents();
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Answers the sending question ("Pause and quit" / "Keep the app open") when it shows.
struct QuitQuestion
{
    // Every 20 ms the timer scans the top-level widgets for a visible message box named
    // quitWhileSendingPrompt. Each scan that finds one adds to asked and clicks the button whose
    // text equals answer, if there is one. Scans run only while the event loop turns, as inside
    // close(), QTRY waits or qWait, and they end when the object is destroyed.
    explicit QuitQuestion(QString answer) : answer(std::move(answer))
    {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || box->objectName() != QLatin1String("quitWhileSendingPrompt"))
                    continue;
                // asked counts scans, not prompts: a prompt that stays up because no button
                // matched is counted again on every scan.
                ++asked;
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == this->answer) {
                        b->click();
                        break;
                    }
                return;
            }
        });
        poll.start();
    }
    QString answer;
    QTimer poll;
    int asked = 0;
};
} // namespace

class TestUnsavedChangesOnLeave : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    SimProcess::Account m_account;

    // Null when the navigator's top is not the home screen, as while the e-mail editor is pushed.
    HomeScreen* home() const { return qobject_cast<HomeScreen*>(m_app->navigator()->top()); }
    TemplatesView* templatesView() const
    {
        // Null until the home content is the templates screen.
        auto* screen = qobject_cast<TemplatesScreen*>(home()->content());
        return screen ? screen->view() : nullptr;
    }
    bool signInToTemplates() { return signInToTemplates(m_account.email); }
    bool signInToTemplates(const QString& email)
    {
        // Builds a fresh TestApp over the current machine and returns false if the login or home
        // route never comes. Otherwise it switches the home entry to templates and waits for the
        // templates view.
        m_app = std::make_unique<TestApp>(*m_machine);
        if (!m_app->waitForRoute(QStringLiteral("/login")))
            return false;
        m_app->submitLogin(email, QString::fromLatin1(SimProcess::kPassword));
        if (!m_app->waitForRoute(QStringLiteral("/home")))
            return false;
        // The home entry is switched through the cubit rather than by a click.
        ProvidedObjects::of<HomeCubit>(home()->content()).updateTab(HomeScreenType::templates);
        return QTest::qWaitFor([this] { return templatesView() != nullptr; });
    }
    // The SMS template dialog over the templates screen, with letters typed into its name.
    QDialog* openChangedDialog(bool change)
    {
        // The type dialog is expected as the active modal window. Emitting chosen stands for the
        // user's pick, and the SMS dialog is then looked up under the templates view and waited on
        // until it is exposed.
        templatesView()->showTemplateTypeDialog();
        auto* type = qobject_cast<TemplateTypeDialog*>(QApplication::activeModalWidget());
        if (!type)
            return nullptr;
        emit type->chosen(TemplateTypeDialog::Choice::Sms);
        type->close();
        AddTemplateDialog* dialog = templatesView()->findChild<AddTemplateDialog*>();
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        // The dialog's first line edit takes focus; when change is set it receives Zq, which the
        // later checks compare against.
        auto* field = dialog->findChild<QLineEdit*>();
        field->setFocus();
        if (change)
            QTest::keyClicks(field, QStringLiteral("Zq"));
        return dialog;
    }
    // The e-mail editor for a new template, with letters typed into its name.
    AddEmailTemplatePage* openChangedEditor(bool change)
    {
        templatesView()->showTemplateTypeDialog();
        auto* type = qobject_cast<TemplateTypeDialog*>(QApplication::activeModalWidget());
        if (!type)
            return nullptr;
        // Choosing e-mail pushes the editor page, so the page is taken from the navigator's top
        // rather than from a dialog.
        emit type->chosen(TemplateTypeDialog::Choice::Email);
        type->close();
        auto* page = qobject_cast<AddEmailTemplatePage*>(m_app->navigator()->top());
        if (!page)
            return nullptr;
        QLineEdit* field = page->form()->nameField()->field();
        field->setFocus();
        if (change)
            QTest::keyClicks(field, QStringLiteral("Spring"));
        return page;
    }

private slots:
    void initTestCase()
    {
        // Test mode moves the app data location, and the drafts folder inside it, to a test-only
        // place.
        QStandardPaths::setTestModeEnabled(true);
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(0ms);
        // One premium account, made once, serves every case; the crash case adds a second one.
        m_account = m_sim->createAccount(SimProcess::Premium);
    }

    void init()
    {
        // Each case starts without drafts (a case that keeps editing leaves its draft, as a crash would).
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/drafts"))
            .removeRecursively();
        m_machine = std::make_unique<TestMachine>();
    }

    void cleanup()
    {
        // The app is destroyed before the machine it was built over.
        m_app.reset();
        m_machine.reset();
    }

    void closingTheWindowAsksAboutAChangedDialog_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("answer");
        // The unchanged row needs no answer, because no question is expected to show.
        QTest::newRow("unchanged") << false << "";
        for (const char* answer : {"keep", "discard", "enter", "escape"})
            QTest::addRow("changed/%s", answer) << true << QString::fromLatin1(answer);
    }

    void closingTheWindowAsksAboutAChangedDialog()
    {
        QFETCH(bool, change);
        QFETCH(QString, answer);
        QVERIFY(signInToTemplates());
        QPointer<QDialog> dialog = openChangedDialog(change);
        QVERIFY(dialog);
        // Made before the close so it is watching while close() runs. Its poll is stopped once
        // close returns, so asked counts only questions raised by this close.
        DiscardQuestion question(answer);
        m_app->window()->close();
        question.poll.stop();
        QCOMPARE(question.asked, change ? 1 : 0);
        // Unchanged or discarded, the close goes through and the window hides.
        if (!change || question.discards()) {
            QVERIFY(!m_app->window()->isVisible());
            return;
        }
        QCOMPARE(question.text, QStringLiteral("Discard changes?"));
        QCOMPARE(question.defaultButton, QStringLiteral("Keep editing"));
        QCOMPARE(question.escapeButton, QStringLiteral("Keep editing"));
        QVERIFY(m_app->window()->isVisible());
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QStringLiteral("Zq"));
        // Activation follows asynchronously, so the test waits for the dialog to return to the
        // front.
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
    }

    void closingTheWindowAsksAboutTheChangedEditor_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unchanged") << false << "";
        for (const char* answer : {"keep", "discard", "enter", "escape"})
            QTest::addRow("changed/%s", answer) << true << QString::fromLatin1(answer);
    }

    void closingTheWindowAsksAboutTheChangedEditor()
    {
        QFETCH(bool, change);
        QFETCH(QString, answer);
        // A 50 ms draft interval lets the draft file appear within the QTRY wait; the keep path
        // sets it back to 5000.
        AddEmailTemplatePage::setDraftInterval(50);
        QVERIFY(signInToTemplates());
        QPointer<AddEmailTemplatePage> page = openChangedEditor(change);
        QVERIFY(page);
        // The path is read while the page exists, since after a discarding close the page may be
        // gone.
        const QString draft = page->drafts()->path();
        if (change) {
            QTRY_VERIFY(QFile::exists(draft));
            saveSnapshot(m_app->window(), QStringLiteral("email_page_changed"));
        }
        DiscardQuestion question(answer);
        m_app->window()->close();
        question.poll.stop();
        QCOMPARE(question.asked, change ? 1 : 0);
        if (!change || question.discards()) {
            QVERIFY(!m_app->window()->isVisible());
            // Pending draft writes are finished first, so the check sees the file after any write
            // that was in flight.
            if (page)
                page->drafts()->waitForWrites();
            QVERIFY(!QFile::exists(draft));
            return;
        }
        QVERIFY(m_app->window()->isVisible());
        QVERIFY(page);
        QCOMPARE(m_app->navigator()->top(), page.data());
        QCOMPARE(page->form()->name(), QStringLiteral("Spring"));
        QVERIFY(QFile::exists(draft));
        AddEmailTemplatePage::setDraftInterval(5000);
    }

    void aRunningJobIsAskedAfterTheChanges()
    {
        QVERIFY(signInToTemplates());
        // The device id is read from data.device.id of the register answer.
        const qint64 device = m_sim
                                  ->request("POST", "v1/gateway/devices/register",
                                            QJsonObject{{"name", "Phone"}}, m_account.token)
                                  .data()
                                  .toObject()
                                  .value("device")
                                  .toObject()
                                  .value("id")
                                  .toInteger();
        SendJobs* jobs = m_app->root()->providedObjects()->find<SendJobs>();
        QVERIFY(jobs);
        QList<SendJobRecipient> recipients;
        // Forty numbers, +61430002000 to +61430002039, are sent one per batch with 500 ms pauses.
        // The job therefore needs at least 19.5 s and is still running through all three closes
        // below.
        for (int i = 0; i < 40; ++i) {
            SendJobRecipient r;
            r.number = QStringLiteral("+6143000%1").arg(2000 + i);
            r.text = QStringLiteral("Hello");
            r.deviceId = device;
            recipients.append(r);
        }
        SendJobPacing pacing;
        pacing.batchSize = 1;
        pacing.pauseMs = 500;
        QVERIFY(jobs->start(QStringLiteral("Hello"), recipients, pacing));
        QTRY_VERIFY(jobs->isRunning()); // once its journal is on disk
        QPointer<AddEmailTemplatePage> page = openChangedEditor(true);
        QVERIFY(page);

        // Discard, then "Keep the app open": nothing is lost, the window stays.
        {
            // Both watchers exist before the close, because the sending question follows the
            // discard question within the same close.
            DiscardQuestion changes(QStringLiteral("discard"));
            QuitQuestion quit(QStringLiteral("Keep the app open"));
            m_app->window()->close();
            QTRY_COMPARE(quit.asked, 1);
            QCOMPARE(changes.asked, 1);
            // A short wait lets the click take effect before the watchers go out of scope and stop
            // polling.
            QTest::qWait(50);
        }
        QVERIFY(m_app->window()->isVisible());
        // Discard was answered but quitting was cancelled, so the editor keeps its changes.
        QVERIFY(page && page->changesGuard()->hasChanges());
        QCOMPARE(page->form()->name(), QStringLiteral("Spring"));
        // Keep editing: the sending question is not asked.
        {
            DiscardQuestion changes(QStringLiteral("keep"));
            QuitQuestion quit(QStringLiteral("Keep the app open"));
            m_app->window()->close();
            // A fixed wait is used rather than QTRY, because the check is that the sending
            // question never shows.
            QTest::qWait(150);
            QCOMPARE(changes.asked, 1);
            QCOMPARE(quit.asked, 0);
        }
        QVERIFY(m_app->window()->isVisible());
        // Discard, then "Pause and quit": the window closes, the job pauses.
        {
            DiscardQuestion changes(QStringLiteral("discard"));
            QuitQuestion quit(QStringLiteral("Pause and quit"));
            m_app->window()->close();
            QTRY_VERIFY(!m_app->window()->isVisible());
            QCOMPARE(changes.asked, 1);
            QCOMPARE(quit.asked, 1);
        }
        // Pause and quit drops the editor's changes and stops the job; the test waits for the job
        // to end.
        QVERIFY(page && !page->changesGuard()->hasChanges());
        QTRY_VERIFY(!jobs->isRunning());
    }

    void switchingTheEntryAsksAboutAChangedDialog_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unchanged") << false << "";
        // No escape row here, unlike the close cases.
        for (const char* answer : {"keep", "discard", "enter"})
            QTest::addRow("changed/%s", answer) << true << QString::fromLatin1(answer);
    }

    void switchingTheEntryAsksAboutAChangedDialog()
    {
        QFETCH(bool, change);
        QFETCH(QString, answer);
        QVERIFY(signInToTemplates());
        QPointer<QDialog> dialog = openChangedDialog(change);
        QVERIFY(dialog);
        QPointer<QWidget> shown = home()->content();
        DiscardQuestion question(answer);
        // As a click on a desktop notification does while the dialog is open.
        HomeCubit& cubit = ProvidedObjects::of<HomeCubit>(shown);
        // updateTab raises the question itself and returns once it is answered.
        cubit.updateTab(HomeScreenType::clients);
        question.poll.stop();
        QCOMPARE(question.asked, change ? 1 : 0);
        if (!change || question.discards()) {
            QVERIFY(cubit.selected() == HomeScreenType::clients);
            // The old content is destroyed after the switch returns, so the test waits for its end
            // through the guarded pointer.
            QTRY_VERIFY(!shown);
            return;
        }
        // Keeping cancels the switch: the entry and the shown screen stay as they were.
        QVERIFY(cubit.selected() == HomeScreenType::templates);
        QCOMPARE(home()->content(), shown.data());
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QStringLiteral("Zq"));
    }

    void aDraftLeftByACrashIsOfferedToTheSameAccountOnly()
    {
        AddEmailTemplatePage::setDraftInterval(50);
        QVERIFY(signInToTemplates());
        QPointer<AddEmailTemplatePage> page = openChangedEditor(true);
        QVERIFY(page);
        const QString draft = page->drafts()->path();
        QTRY_VERIFY(QFile::exists(draft));
        // The draft on disk is complete before the app is dropped.
        page->drafts()->waitForWrites();
        // The app stops without closing anything.
        m_app.reset();
        QVERIFY(QFile::exists(draft));

        // Another account on the same machine: nothing is offered, the draft stays.
        const SimProcess::Account bob = m_sim->createAccount(SimProcess::Premium);
        // A new machine is built, while the drafts folder in the app data location keeps the
        // draft.
        m_machine = std::make_unique<TestMachine>();
        QVERIFY(signInToTemplates(bob.email));
        page = openChangedEditor(false);
        QVERIFY(page);
        QVERIFY(!page->draftOffer());
        QCOMPARE(page->form()->name(), QString());
        m_app.reset();
        QVERIFY(QFile::exists(draft));

        // The same account again: offered, and restored as typed.
        m_machine = std::make_unique<TestMachine>();
        QVERIFY(signInToTemplates());
        page = openChangedEditor(false);
        QVERIFY(page);
        QVERIFY(page->draftOffer());
        // The offer's restore button is found by its object name.
        QTest::mouseClick(page->draftOffer()->findChild<QPushButton*>(QStringLiteral("restoreDraftButton")),
                          Qt::LeftButton);
        QCOMPARE(page->form()->name(), QStringLiteral("Spring"));
        AddEmailTemplatePage::setDraftInterval(5000);
    }

    void theEditorCoversTheEntryKeys()
    {
        QVERIFY(signInToTemplates());
        QPointer<AddEmailTemplatePage> page = openChangedEditor(true);
        QVERIFY(page);
        // Ctrl+1 opens the first entry only while the home shell is shown: the editor stays.
        DiscardQuestion question(QStringLiteral("keep"));
        // The shortcut goes to the editor's focused name field, and the watcher above catches any
        // discard question it might raise.
        QTest::keyClick(page->form()->nameField()->field(), Qt::Key_1, Qt::ControlModifier);
        QTest::qWait(50);
        QCOMPARE(m_app->navigator()->top(), page.data());
        QCOMPARE(question.asked, 0);
        QCOMPARE(page->form()->name(), QStringLiteral("Spring"));
    }
};

QTEST_MAIN(TestUnsavedChangesOnLeave)
#include "tst_unsaved_changes_on_leave.moc"
