#include "oberflaeche/listenfenster.h"

#include "ausgabe/kartenordner.h"
#include "ausgabe/stapel.h"
#include "konjugation/konjugation.h"
#include "oberflaeche/listenmodell.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/speicherort.h"
#include "ui_listenfenster.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <optional>

namespace tormelin {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString Anzahl(int zahl, const QString& eins, const QString& mehr) {
    return QStringLiteral("%1 %2").arg(zahl).arg(zahl == 1 ? eins : mehr);
}

// The sentence of a report on the entries that a save leaves out.
QString FehlenDarin(qsizetype zahl) {
    return zahl == 1 ? QStringLiteral("\n1 Eintrag ohne Karte fehlt darin.")
                     : QStringLiteral("\n%1 Einträge ohne Karte fehlen darin.").arg(zahl);
}

// Qt's own save dialog, so that it speaks German everywhere; the chosen
// path, nothing after cancel.
std::optional<QString> FrageSpeicherort(QWidget* eltern, const QString& titel,
                                        const QString& filter, const QString& endung) {
    QFileDialog dialog(eltern, titel);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(endung);
    if (FrageMitLetztemOrdner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// The header line, named as such, so that the user sees it was not lost.
QString Kopfzeilentext(const std::optional<Listeneintrag>& kopfzeile) {
    if (!kopfzeile) {
        return {};
    }
    QString spalten = Text(kopfzeile->Verbteil);
    if (!kopfzeile->Uebersetzung.empty()) {
        spalten += QStringLiteral(" | ") + Text(kopfzeile->Uebersetzung);
    }
    return QStringLiteral(" · Kopfzeile %1: %2").arg(kopfzeile->Zeile).arg(spalten);
}

} // namespace

Listenfenster::Listenfenster(Liste liste, const QString& dateiname,
                             std::function<bool()> konsonantischesH,
                             std::function<Zeitform()> zeitform, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::Listenfenster>()),
      modell(new Listenmodell(std::move(liste), zeitform(), this)),
      konsonantischesH(std::move(konsonantischesH)), zeitform(std::move(zeitform)) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Vokabelliste – ") + dateiname);
    ui->Tabelle->setModel(modell);
    // Fixed widths: fitting the columns to their contents would measure
    // every cell of a long list and hold up its opening.
    ui->Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->Tabelle->setColumnWidth(Listenmodell::Nummer, 60);
    ui->Tabelle->setColumnWidth(Listenmodell::Eingabe, 200);
    ui->Tabelle->setColumnWidth(Listenmodell::Verb, 120);
    ui->Tabelle->setColumnWidth(Listenmodell::Uebersetzung, 140);
    ui->Tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    ZeigeZusammenfassung();
    // Edits and accepted suggestions change what the outputs take.
    connect(modell, &QAbstractItemModel::dataChanged, this, [this] {
        ZeigeZusammenfassung();
        ZeigeGrund();
    });
    connect(ui->VorschlagUebernehmen, &QPushButton::clicked, this, [this] {
        for (const QModelIndex& zeile : ui->Tabelle->selectionModel()->selectedRows()) {
            modell->UebernimmVorschlag(zeile.row());
        }
        if (const QModelIndex aktuell = ui->Tabelle->currentIndex(); aktuell.isValid()) {
            modell->UebernimmVorschlag(aktuell.row());
            emit EintragGewaehlt(Text(modell->Eintrag(aktuell.row()).Eingabe));
        }
    });
    connect(ui->AlleVorschlaegeUebernehmen, &QPushButton::clicked, this, [this] {
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
            modell->UebernimmVorschlag(zeile);
        }
    });

    // A refused row tells its reason here, not in a box that would stop
    // the walk through the list with the arrow keys.
    connect(ui->Tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) {
                ZeigeGrund();
                if (aktuell.isValid() && modell->MachtKarte(aktuell.row())) {
                    emit EintragGewaehlt(Text(modell->Eintrag(aktuell.row()).Eingabe));
                }
            });
    connect(ui->PdfSpeichern, &QPushButton::clicked, this, &Listenfenster::PdfSpeichernClick);
    connect(ui->Drucken, &QPushButton::clicked, this, &Listenfenster::DruckenClick);
    connect(ui->BitmapsSpeichern, &QPushButton::clicked, this,
            &Listenfenster::BitmapsSpeichernClick);
    connect(ui->AnkiSpeichern, &QPushButton::clicked, this, &Listenfenster::AnkiSpeichernClick);
}

Listenfenster::~Listenfenster() = default;

void Listenfenster::ZeitformGewechselt() {
    modell->PruefeInZeit(zeitform());
    ZeigeZusammenfassung();
    ZeigeGrund();
}

void Listenfenster::ZeigeZusammenfassung() {
    const int karten = modell->rowCount() - modell->Abgelehnte();
    const Zeitform zeit = modell->Zeit();
    QString anzahl = Anzahl(karten, QStringLiteral("Karte"), QStringLiteral("Karten"));
    if (zeit != Zeitform::Praesens) {
        anzahl += QStringLiteral(" im ") + Text(AngabeZu(zeit).Name);
    }
    ui->Zusammenfassung->setText(QStringLiteral("%1, %2 abgelehnt · gelesen als %3")
                                     .arg(anzahl)
                                     .arg(modell->Abgelehnte())
                                     .arg(Text(Kodierungsname(modell->Kodierung()))) +
                                 Kopfzeilentext(modell->Kopfzeile()));
}

void Listenfenster::ZeigeGrund() {
    const QModelIndex aktuell = ui->Tabelle->currentIndex();
    if (!aktuell.isValid() || modell->MachtKarte(aktuell.row())) {
        ui->Grund->clear();
        return;
    }
    ui->Grund->setText(QStringLiteral("Zeile %1: %2")
                           .arg(modell->Eintrag(aktuell.row()).Zeile)
                           .arg(Text(modell->Grund(aktuell.row()))));
}

QStringList Listenfenster::OhneKarte() const {
    QStringList ohne;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        if (!modell->MachtKarte(zeile)) {
            // The entry as its cell shows it, cut short if it is long.
            ohne.append(QStringLiteral("Zeile %1: %2 (%3)")
                            .arg(modell->Eintrag(zeile).Zeile)
                            .arg(modell->index(zeile, Listenmodell::Eingabe).data().toString(),
                                 Text(modell->Grund(zeile))));
        }
    }
    return ohne;
}

void Listenfenster::ZeigeBericht(const QString& text, const QStringList& einzeln) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tormelin"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("Bericht"));
    box.setDetailedText(einzeln.join(u'\n'));
    box.exec();
}

std::vector<Kartendaten> Listenfenster::Karten() const {
    const bool h = konsonantischesH();
    const Zeitform zeit = zeitform();
    std::vector<Kartendaten> karten;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        if (!modell->MachtKarte(zeile)) {
            continue;
        }
        if (auto karte = Konjugiere(modell->Eintrag(zeile).Eingabe, h, zeit)) {
            karten.push_back(std::move(*karte));
        }
    }
    return karten;
}

bool Listenfenster::MitFortschritt(
    const QString& text,
    const std::function<ausgabe::Fehlermeldung(const ausgabe::Fortschritt&)>& arbeit) {
    QProgressDialog fortschritt(text, QStringLiteral("Abbrechen"), 0, 0, this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    // Showing the progress lets the user's events through, the cancel too.
    const auto fehler = arbeit([&fortschritt](int fertig, int gesamt) {
        fortschritt.setMaximum(gesamt);
        fortschritt.setValue(fertig);
        return !fortschritt.wasCanceled();
    });
    const bool abgebrochen = fortschritt.wasCanceled();
    fortschritt.reset();
    if (fehler && !abgebrochen) {
        ZeigeFehler(fehler->toStdString());
    }
    return !fehler && !abgebrochen;
}

void Listenfenster::PdfSpeichernClick() {
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Als PDF speichern"),
                         QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
    if (!gewaehlt) {
        return;
    }
    const QByteArray pfad = QFile::encodeName(*gewaehlt);
    const auto papier =
        ui->Papier->currentIndex() == 1 ? ausgabe::Papier::Letter : ausgabe::Papier::A4;
    const auto karten = Karten();
    const bool gespeichert =
        MitFortschritt(QStringLiteral("Die Bögen werden gespeichert …"),
                       [&](const ausgabe::Fortschritt& fortschritt) {
                           return ausgabe::SpeichereBoegen(karten, papier, pfad, fortschritt);
                       });
    if (!gespeichert) {
        return;
    }
    const QString bericht = QStringLiteral("Die Bögen wurden als „%1“ gespeichert.")
                                .arg(QDir::toNativeSeparators(*gewaehlt));
    if (const QStringList ohne = OhneKarte(); !ohne.isEmpty()) {
        ZeigeBericht(bericht + FehlenDarin(ohne.size()),
                     QStringList{QStringLiteral("Ohne Karte:")} + ohne);
    } else {
        ZeigeMeldung(bericht);
    }
}

void Listenfenster::DruckenClick() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ZeigeFehler("Zur Zeit ist kein Drucker eingerichtet");
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    QPrintDialog dialog(&drucker, this);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const auto karten = Karten();
    const bool gedruckt =
        MitFortschritt(ausgabe::Drucktext(drucker), [&](const ausgabe::Fortschritt& fortschritt) {
            return ausgabe::DruckeBoegen(drucker, karten, fortschritt);
        });
    if (const QStringList ohne = OhneKarte(); gedruckt && !ohne.isEmpty()) {
        ZeigeBericht(QStringLiteral("Die Bögen wurden gedruckt.") + FehlenDarin(ohne.size()),
                     QStringList{QStringLiteral("Ohne Karte:")} + ohne);
    }
}

void Listenfenster::BitmapsSpeichernClick() {
    // Qt's own dialog, so that it speaks German everywhere.
    QFileDialog dialog(this, QStringLiteral("Ordner für die Bitmap-Dateien wählen"));
    dialog.setObjectName(QStringLiteral("Ordnerwahl"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (FrageMitLetztemOrdner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SpeichereBitmaps(dialog.selectedFiles().constFirst());
}

void Listenfenster::SpeichereBitmaps(const QString& ordner) {
    const QString ordnername = QDir::toNativeSeparators(ordner);
    ausgabe::Kartenordner kartenordner(ordner);
    if (const auto grund = kartenordner.Hindernis()) {
        ZeigeFehler(QStringLiteral("In den Ordner „%1“ kann nicht geschrieben werden: %2")
                        .arg(ordnername, Text(ausgabe::Grundtext(*grund)))
                        .toStdString());
        return;
    }
    const bool h = konsonantischesH();
    const Zeitform zeit = zeitform();
    QProgressDialog fortschritt(QStringLiteral("Die Karten werden gespeichert …"),
                                QStringLiteral("Abbrechen"), 0,
                                modell->rowCount() - modell->Abgelehnte(), this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    QStringList abgelehnt;
    QStringList unschreibbar;
    int gespeichert = 0;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        const auto daten =
            modell->MachtKarte(zeile) ? Konjugiere(eintrag.Eingabe, h, zeit) : std::nullopt;
        if (!daten) {
            abgelehnt.append(
                QStringLiteral("Zeile %1: %2").arg(eintrag.Zeile).arg(Text(eintrag.Eingabe)));
            continue;
        }
        // Showing the progress lets the user's events through, the cancel too.
        fortschritt.setValue(gespeichert + static_cast<int>(unschreibbar.size()));
        if (fortschritt.wasCanceled()) {
            return;
        }
        // One card that cannot be written (its name too long, say) is
        // reported at the end; the others are still written.
        if (const auto fehler = kartenordner.Schreibe(*daten, eintrag.Eingabe)) {
            unschreibbar.append(
                QStringLiteral("Zeile %1: %2 (%3)")
                    .arg(eintrag.Zeile)
                    .arg(Text(eintrag.Eingabe), Text(ausgabe::Grundtext(fehler->grund))));
            continue;
        }
        ++gespeichert;
    }
    fortschritt.setValue(gespeichert + static_cast<int>(unschreibbar.size()));
    if (fortschritt.wasCanceled()) {
        return;
    }
    QStringList verweigert;
    for (const auto& abgewiesen : kartenordner.Uebernimm()) {
        verweigert.append(QStringLiteral("%1: %2").arg(
            Text(abgewiesen.datei), Text(ausgabe::Grundtext(abgewiesen.fehler.grund))));
    }
    gespeichert -= static_cast<int>(verweigert.size());

    QString bericht =
        QStringLiteral("%1 im Ordner „%2“ gespeichert.")
            .arg(Anzahl(gespeichert, QStringLiteral("Karte"), QStringLiteral("Karten")),
                 ordnername);
    QStringList einzeln;
    if (!abgelehnt.isEmpty()) {
        bericht += QStringLiteral("\n%1 ohne Karte (nicht unterstützt).")
                       .arg(Anzahl(static_cast<int>(abgelehnt.size()), QStringLiteral("Eintrag"),
                                   QStringLiteral("Einträge")));
        einzeln << QStringLiteral("Ohne Karte:") << abgelehnt;
    }
    if (!unschreibbar.isEmpty()) {
        bericht += QStringLiteral("\n%1 nicht geschrieben, weil die Datei sich nicht schreiben "
                                  "ließ.")
                       .arg(Anzahl(static_cast<int>(unschreibbar.size()), QStringLiteral("Karte"),
                                   QStringLiteral("Karten")));
        einzeln << QStringLiteral("Nicht schreibbar:") << unschreibbar;
    }
    if (!verweigert.isEmpty()) {
        bericht += QStringLiteral("\n%1 nicht geschrieben, weil der Name schon anders belegt ist.")
                       .arg(Anzahl(static_cast<int>(verweigert.size()), QStringLiteral("Datei"),
                                   QStringLiteral("Dateien")));
        einzeln << QStringLiteral("Nicht geschrieben:") << verweigert;
    }
    ZeigeBericht(bericht, einzeln);
}

void Listenfenster::AnkiSpeichernClick() {
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Als Anki-Stapel speichern"),
                         QStringLiteral("Anki-Stapel (*.apkg)"), QStringLiteral("apkg"));
    if (!gewaehlt) {
        return;
    }
    const QString& pfad = *gewaehlt;
    // A verb given twice in the tense would be the same note twice; the later one
    // stays out.
    const bool h = konsonantischesH();
    const Zeitform zeit = zeitform();
    ausgabe::Stapelauswahl auswahl;
    QStringList doppelt;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        if (!modell->MachtKarte(zeile)) {
            continue;
        }
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        auto karte = Konjugiere(eintrag.Eingabe, h, zeit);
        if (karte && !auswahl.Nimm(std::move(*karte))) {
            doppelt.append(
                QStringLiteral("Zeile %1: %2").arg(eintrag.Zeile).arg(Text(eintrag.Eingabe)));
        }
    }
    const auto& karten = auswahl.Karten();
    const std::filesystem::path ziel(QFile::encodeName(pfad).toStdString());
    const std::string stapel = QFileInfo(pfad).completeBaseName().toStdString();
    const bool gespeichert = MitFortschritt(
        QStringLiteral("Der Anki-Stapel wird gespeichert …"),
        [&](const ausgabe::Fortschritt& fortschritt) -> ausgabe::Fehlermeldung {
            const auto fehler = ausgabe::SpeichereAnkistapel(
                ziel, stapel, karten,
                [&](std::size_t erledigt, std::size_t gesamt) {
                    return fortschritt(static_cast<int>(erledigt), static_cast<int>(gesamt));
                },
                ui->MitAussprache->isChecked());
            if (fehler) {
                return QString::fromStdString(fehler->Meldung);
            }
            return std::nullopt;
        });
    if (!gespeichert) {
        return;
    }
    // However many lines stay out, the box stays small: they are listed in
    // its details, which scroll.
    QString bericht = QStringLiteral("Der Anki-Stapel wurde als „%1“ gespeichert.")
                          .arg(QDir::toNativeSeparators(pfad));
    QStringList einzeln;
    const QStringList ohne = OhneKarte();
    if (!ohne.isEmpty()) {
        bericht += FehlenDarin(ohne.size());
        einzeln << QStringLiteral("Ohne Karte:") << ohne;
    }
    if (!doppelt.isEmpty()) {
        bericht += QStringLiteral("\n%1 schon im Stapel und nur einmal gespeichert.")
                       .arg(Anzahl(static_cast<int>(doppelt.size()), QStringLiteral("Verb stand"),
                                   QStringLiteral("Verben standen")));
        einzeln << QStringLiteral("Schon im Stapel:") << doppelt;
    }
    if (einzeln.isEmpty()) {
        ZeigeMeldung(bericht);
    } else {
        ZeigeBericht(bericht, einzeln);
    }
}

} // namespace tormelin
