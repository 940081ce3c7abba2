#include "ausgabe/ausgabe.h"
#include "ausgabe/bogen.h"
#include "ausgabe/drucker.h"
#include "hilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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
              Fehler{"Zur Zeit ist kein Standard-Drucker gewählt"});
}

TEST(OhneDrucker, BoegenMeldung) {
    QPrinter drucker(QPrinter::HighResolution);
    EXPECT_EQ(DruckeBoegen(drucker, std::vector<Kartendaten>(3, *Konjugiere("entrer", false))),
              Fehler{"Zur Zeit ist kein Drucker eingerichtet"});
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
// lands among those of the run's printer, the default printer of this
// process only, reached through a Vermittlung. The run's printer and the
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
        if (standard.isNull()) {
            qunsetenv("PRINTER");
        } else {
            qputenv("PRINTER", standard);
        }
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
    // The run's default printer, for the tests after this one.
    const QByteArray standard = qgetenv("PRINTER");
    bool angelegt = false;
};

TEST_P(Druckstoerungen, MeldenNachDemErstenDruck) {
    const QImage seite = Seitenbild(GezeichneteKarte());
    Kartendrucker drucker;
    ASSERT_EQ(drucker.Drucke(seite), std::nullopt);

    GetParam().stoere(name, vermittlung);

    EXPECT_EQ(drucker.Drucke(seite).value_or(Fehler{"(gedruckt)"}).Meldung,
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

// A cups-pdf queue of its own whose PPD says that the printer cannot print
// the outer 5 mm of the paper. cups-pdf prints them all the same, so the
// job's PDF shows what a real printer would lose, into the run's folder.
class Randdrucker : public testing::Test {
  protected:
    static constexpr double RandMm = 5;

    void SetUp() override {
        if (ordner.isEmpty()) {
            GTEST_SKIP() << "kein Druckserver; vorher: eval \"$(scripts/testdienste start)\"";
        }
        QFile vorlage(u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s);
        ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(vorlage.readAll());
        // Every paper's printable area, "0 0 width height" in points, loses
        // the margin on all four sides.
        const QRegularExpression bereich(
            u"^(\\*ImageableArea [^:]+: \")0 0 ([\\d.]+) ([\\d.]+)\""_s,
            QRegularExpression::MultilineOption);
        const double rand = RandMm * 72 / 25.4;
        for (auto treffer = bereich.match(text); treffer.hasMatch();
             treffer = bereich.match(text, treffer.capturedStart() + 1)) {
            const QString neu = u"%1%2 %2 %3 %4\""_s.arg(treffer.captured(1))
                                    .arg(rand, 0, 'f', 2)
                                    .arg(treffer.captured(2).toDouble() - rand, 0, 'f', 2)
                                    .arg(treffer.captured(3).toDouble() - rand, 0, 'f', 2);
            text.replace(treffer.capturedStart(), treffer.capturedLength(), neu);
        }
        QFile ppd(temp.filePath(u"rand.ppd"_s));
        ASSERT_TRUE(ppd.open(QIODevice::WriteOnly));
        ppd.write(text.toLatin1());
        ppd.close();
        ASSERT_TRUE(Verwalte(u"lpadmin"_s, {u"-p"_s, name, u"-E"_s, u"-v"_s,
                                            qEnvironmentVariable("TORMELIN_PDF_GERAET"), u"-P"_s,
                                            ppd.fileName()}));
        angelegt = true;
    }

    void TearDown() override {
        if (angelegt) {
            Verwalte(u"lpadmin"_s, {u"-x"_s, name});
        }
    }

    const QString ordner = qEnvironmentVariable("TORMELIN_PDF_ORDNER");
    const QString name = u"Tormelin-Rand-%1"_s.arg(QCoreApplication::applicationPid());
    QTemporaryDir temp;
    bool angelegt = false;
};

TEST_F(Randdrucker, DruckbarerBereichUndMassstab) {
    QPrinter drucker(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    const QRectF druckbar = DruckbarerBereich(drucker.pageLayout());
    EXPECT_NEAR(druckbar.left(), RandMm, 0.01);
    EXPECT_NEAR(druckbar.top(), RandMm, 0.01);
    EXPECT_NEAR(druckbar.right(), 210 - RandMm, 0.01);
    EXPECT_NEAR(druckbar.bottom(), 297 - RandMm, 0.01);
    EXPECT_EQ(Drucktext(drucker), u"Die Bögen werden auf 99,7 % verkleinert gedruckt, damit sie "
                                  u"in den druckbaren Bereich des Druckers passen …"_s);
}

// Every line of the printed sheet lies inside the printable area: the block
// of cards shrinks to its width, its frames touch its sides, and cut marks
// stand only above and below it, where there is room for them.
TEST_F(Randdrucker, AllesImDruckbarenBereich) {
    const std::vector<Kartendaten> karten(8, *Konjugiere("entrer eintreten", false));
    const QStringList vorher = PdfDateien(ordner);
    QPrinter drucker(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    drucker.setPageSize(QPageSize(QPageSize::A4));

    ASSERT_EQ(DruckeBoegen(drucker, karten), std::nullopt);

    const QString pdf = NeuesPdf(ordner, vorher);
    ASSERT_FALSE(pdf.isEmpty()) << "keine neue PDF-Datei in " << ordner.toStdString();
    ASSERT_EQ(Seitenzahl(pdf), 1);
    constexpr int dpi = 150;
    const double pixelJeMm = dpi / 25.4;
    const QImage seite = ErsteSeite(pdf, dpi, QSize(1241, 1755));
    ASSERT_FALSE(seite.isNull());
    const QRectF druckbar(QPointF(RandMm, RandMm) * pixelJeMm,
                          QPointF(210 - RandMm, 297 - RandMm) * pixelJeMm);
    int links = 0;
    int oben = 0;
    for (int y = 0; y < seite.height(); ++y) {
        for (int x = 0; x < seite.width(); ++x) {
            if (qGray(seite.pixel(x, y)) >= 250) {
                continue;
            }
            // A pixel that only touches the printable area's edge is inside.
            ASSERT_TRUE(QRectF(x, y, 1, 1).intersects(druckbar))
                << "Pixel " << x << ", " << y << " außerhalb des druckbaren Bereichs";
            links += x < druckbar.left() + 1;
            oben += y < druckbar.top() + 3 * pixelJeMm;
        }
    }
    // The left frames run along the printable area's left edge; the marks
    // above the block lie within the printable area's top.
    EXPECT_GT(links, 2 * 265 * dpi / 96);
    EXPECT_GT(oben, 0);
}

} // namespace
} // namespace tormelin::ausgabe
