// The floor of bench/startzeit: the plainest Qt window, in an executable of
// its own that links Qt Widgets and nothing else, so that it loads none of
// the libraries the program links. It ends as soon as the window is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.resize(414, 383);
    fenster.show();
    QTimer::singleShot(0, &fenster, &QCoreApplication::quit);
    return QApplication::exec();
}
