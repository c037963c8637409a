// The baseline of the menu benchmark: what a hand-written launcher would be at the least, a frameless Qt
// window showing the menu's background picture, embedded in the program and decoded when it starts,
// centred on the screen like the menu.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
public:
    BareWindow() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        m_picture.load(QStringLiteral(":/MainImg.png"), "PNG");
        // The whole picture, as the menu shows it where no compositing manager runs.
        setFixedSize(m_picture.size());
    }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    BareWindow window;
    // A window without its picture would still be drawn, and measured as if it were the baseline.
    if (!window.hasPicture())
        return 1;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
