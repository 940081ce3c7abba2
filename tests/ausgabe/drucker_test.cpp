#include "ausgabe/ausgabe.h"
#include "ausgabe/bogen.h"
#include "hilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <array>
#include <atomic>
#include <cups/cups.h>
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

TEST(OhneDrucker, Meldung) {
    Kartendrucker drucker;
    EXPECT_EQ(drucker.Drucke(Seitenbild(GezeichneteKarte())),
              u"Zur Zeit ist kein Standard-Drucker gewählt"_s);
}

TEST(OhneDrucker, BoegenMeldung) {
    QPrinter drucker(QPrinter::HighResolution);
    EXPECT_EQ(DruckeBoegen(drucker, std::vector<Kartendaten>(3, *Konjugiere("entrer", false))),
              u"Zur Zeit ist kein Drucker eingerichtet"_s);
}

TEST(Standarddrucker, DruckeDieKarteMitIhremRand) {
    const QString ordner = qEnvironmentVariable("TORMELIN_PDF_ORDNER");
    if (ordner.isEmpty()) {
        GTEST_SKIP() << "kein Druckserver; vorher: eval \"$(scripts/testdienste start)\"";
    }
    const QStringList vorher = PdfDateien(ordner);
    const QImage seite = Seitenbild(GezeichneteKarte());
    Kartendrucker drucker;

    ASSERT_EQ(drucker.Drucke(seite), std::nullopt);

    const QString pdf = NeuesPdf(ordner, vorher);
    ASSERT_FALSE(pdf.isEmpty()) << "keine neue PDF-Datei in " << ordner.toStdString();
    EXPECT_EQ(Seitenzahl(pdf), 1);

    // Rendered at six times the screen's 96 dpi, so that poppler does not
    // smooth the image, the page shows the card with its margin at the
    // corner of the printable area, at its screen size.
    constexpr int aufloesung = 6 * 96;
    QPrinter standard(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPageLayout layout = standard.pageLayout();
    layout.setMargins(layout.minimumMargins());
    const QPointF ecke = layout.paintRect(QPageLayout::Point).topLeft() * aufloesung / 72;
    const QSize punkte =
        Druckgroesse(QSize(411, 297), standard.resolution(), standard.resolution(), 96);
    const QRect ziel(ecke.toPoint(), punkte * aufloesung / standard.resolution());
    const QImage gedruckt = ErsteSeite(pdf, aufloesung, ziel.size() + QSize(60, 60));
    EXPECT_EQ(Abweichung(gedruckt, ziel, seite, 2), "");
}

// Ten cards make two sheets, on A4 as on US Letter, whichever paper the
// printer takes by default.
TEST(Standarddrucker, DruckeZehnKartenAufZweiBoegen) {
    const QString ordner = qEnvironmentVariable("TORMELIN_PDF_ORDNER");
    if (ordner.isEmpty()) {
        GTEST_SKIP() << "kein Druckserver; vorher: eval \"$(scripts/testdienste start)\"";
    }
    const std::vector<Kartendaten> karten(10, *Konjugiere("entrer eintreten", false));
    const QStringList vorher = PdfDateien(ordner);
    QPrinter drucker(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);

    ASSERT_EQ(DruckeBoegen(drucker, karten), std::nullopt);

    const QString pdf = NeuesPdf(ordner, vorher);
    ASSERT_FALSE(pdf.isEmpty()) << "keine neue PDF-Datei in " << ordner.toStdString();
    EXPECT_EQ(Seitenzahl(pdf), 2);
}

// A socket that passes every connection on to the print server's socket
// until Stoppe(): then the print server is gone for whoever talks through it,
// while everyone else goes on printing.
class Vermittlung {
  public:
    Vermittlung(const std::string& pfad, const std::string& ziel) : pfad_(pfad), ziel_(ziel) {
        horcher_ = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un adresse = Adresse(pfad_);
        ::unlink(pfad_.c_str());
        bereit_ =
            ::pipe(halt_.data()) == 0 &&
            ::bind(horcher_, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0 &&
            ::listen(horcher_, 8) == 0;
        if (bereit_) {
            faeden_.emplace_back([this] { Nimm(); });
        }
    }
    ~Vermittlung() { Stoppe(); }

    bool Bereit() const { return bereit_; }

    void Stoppe() {
        if (!gestoppt_.exchange(true)) {
            [[maybe_unused]] const auto geschrieben = ::write(halt_[1], "x", 1);
            for (std::thread& faden : faeden_) {
                faden.join();
            }
            for (const int fd : {horcher_, halt_[0], halt_[1]}) {
                ::close(fd);
            }
            ::unlink(pfad_.c_str());
        }
    }

  private:
    static sockaddr_un Adresse(const std::string& pfad) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        pfad.copy(adresse.sun_path, sizeof adresse.sun_path - 1);
        return adresse;
    }

    // Waits on `fds` and the stop signal; false once stopped.
    bool Warte(std::vector<pollfd>& fds) {
        fds.push_back({halt_[0], POLLIN, 0});
        const bool weiter = ::poll(fds.data(), fds.size(), -1) > 0 && fds.back().revents == 0;
        fds.pop_back();
        return weiter;
    }

    void Nimm() {
        while (true) {
            std::vector<pollfd> fds{{horcher_, POLLIN, 0}};
            if (!Warte(fds)) {
                return;
            }
            const int kunde = ::accept(horcher_, nullptr, nullptr);
            const int server = socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un adresse = Adresse(ziel_);
            if (::connect(server, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) !=
                0) {
                ::close(kunde);
                ::close(server);
                continue;
            }
            faeden_.emplace_back([this, kunde, server] { Reiche(kunde, server); });
        }
    }

    void Reiche(int kunde, int server) {
        std::array<char, 4096> puffer;
        bool offen = true;
        while (offen) {
            std::vector<pollfd> fds{{kunde, POLLIN, 0}, {server, POLLIN, 0}};
            if (!Warte(fds)) {
                break;
            }
            for (std::size_t i = 0; i < 2 && offen; ++i) {
                if (fds[i].revents != 0) {
                    const ssize_t n = ::read(fds[i].fd, puffer.data(), puffer.size());
                    offen = n > 0 && ::write(fds[1 - i].fd, puffer.data(), std::size_t(n)) == n;
                }
            }
        }
        ::close(kunde);
        ::close(server);
    }

    std::string pfad_;
    std::string ziel_;
    int horcher_ = -1;
    std::array<int, 2> halt_{-1, -1};
    bool bereit_ = false;
    std::atomic<bool> gestoppt_ = false;
    std::list<std::thread> faeden_;
};

bool Verwalte(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    return prozess.waitForFinished(30000) && prozess.exitCode() == 0;
}

struct Stoerung {
    const char* name;
    // Breaks printing on the queue `name` after the first print.
    std::function<void(const QString& name, Vermittlung& vermittlung)> stoere;
    QString meldung;
};

void PrintTo(const Stoerung& fall, std::ostream* aus) {
    *aus << fall.name;
}

// A cups-pdf queue of its own, stopped so that its jobs wait and no PDF file
// lands among those of the shared printer, the default printer of this
// process only, reached through a Vermittlung. The shared printer and the
// server's default stay as they are.
class Druckstoerungen : public testing::TestWithParam<Stoerung> {
  protected:
    void SetUp() override {
        if (qEnvironmentVariable("TORMELIN_PDF_ORDNER").isEmpty()) {
            GTEST_SKIP() << "kein Druckserver; vorher: eval \"$(scripts/testdienste start)\"";
        }
        ASSERT_TRUE(vermittlung.Bereit());
        ASSERT_TRUE(Verwalte(u"lpadmin"_s, {u"-p"_s, name, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s,
                                            u"-m"_s, u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_s}));
        angelegt = true;
        ASSERT_TRUE(Verwalte(u"cupsdisable"_s, {name}));
        qputenv("PRINTER", name.toUtf8());
        cupsSetServer(socket.c_str());
    }

    void TearDown() override {
        cupsSetServer(nullptr);
        qunsetenv("PRINTER");
        if (angelegt) {
            Verwalte(u"lpadmin"_s, {u"-x"_s, name});
        }
    }

    const QString name = u"Tormelin-Stoerung-%1"_s.arg(QCoreApplication::applicationPid());
    const std::string socket =
        QDir::temp()
            .filePath(u"tormelin-cups-%1.sock"_s.arg(QCoreApplication::applicationPid()))
            .toStdString();
    Vermittlung vermittlung{socket, cupsServer()};
    bool angelegt = false;
};

TEST_P(Druckstoerungen, MeldenNachDemErstenDruck) {
    const QImage seite = Seitenbild(GezeichneteKarte());
    Kartendrucker drucker;
    ASSERT_EQ(drucker.Drucke(seite), std::nullopt);

    GetParam().stoere(name, vermittlung);

    EXPECT_EQ(drucker.Drucke(seite).value_or(u"(gedruckt)"_s).toStdString(),
              QString(GetParam().meldung).replace(u"%1"_s, name).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Drucker, Druckstoerungen,
    testing::Values(
        Stoerung{"NimmtKeineAuftraegeAn",
                 [](const QString& name, Vermittlung&) {
                     ASSERT_TRUE(Verwalte(u"cupsreject"_s, {name}));
                 },
                 u"Die Karte wurde nicht gedruckt, denn der Drucker „%1“ nimmt zur Zeit keine "
                 u"Aufträge an"_s},
        Stoerung{"Entfernt",
                 [](const QString& name, Vermittlung&) {
                     ASSERT_TRUE(Verwalte(u"lpadmin"_s, {u"-x"_s, name}));
                 },
                 u"Die Karte wurde nicht gedruckt, denn den Drucker „%1“ gibt es nicht mehr"_s},
        Stoerung{"DruckserverWeg",
                 [](const QString&, Vermittlung& vermittlung) { vermittlung.Stoppe(); },
                 u"Die Karte wurde nicht gedruckt, denn der Druckserver ist nicht erreichbar"_s}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tormelin::ausgabe
