// The floor for start-up measurements: a bare Qt window (a QMainWindow with a QLabel), built by the
// same project with the same flags. With TAVRI_QUIT_AFTER_FIRST_FRAME=1 it quits once the label has
// painted its first frame, like the application does for its splash screen.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Like the application's hook: end right after the frame, without the tear-down.
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("Tavri SMS"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1280, 800);
    if (qEnvironmentVariable("TAVRI_QUIT_AFTER_FIRST_FRAME") == QLatin1String("1"))
        label->installEventFilter(new QuitAfterFirstPaint(&app));
    window.show();
    return app.exec();
}
