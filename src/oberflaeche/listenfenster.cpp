#include "oberflaeche/listenfenster.h"

#include "ausgabe/datei.h"
#include "ausgabe/druckteil.h"
#include "ausgabe/kartenordner.h"
#include "ausgabe/stapel.h"
#include "konjugation/konjugation.h"
#include "oberflaeche/listenmodell.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/speicherort.h"
#include "ui_listenfenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStyledItemDelegate>
#include <optional>

namespace tormelin {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString Anzahl(int zahl, const QString& eins, const QString& mehr) {
    return QStringLiteral("%1 %2").arg(zahl).arg(zahl == 1 ? eins : mehr);
}

// The report at the end of an output: a short text, and in its details the
// lines it counts, each group under its heading.
struct Bericht {
    QString text;
    QStringList einzeln = {};

    // The sentence on `zeilen` in the text, and the lines under
    // `ueberschrift` in the details; nothing where there are none.
    void Absatz(const QStringList& zeilen, const QString& satz, const QString& ueberschrift) {
        if (!zeilen.isEmpty()) {
            text += u'\n' + satz;
            einzeln << ueberschrift << zeilen;
        }
    }

    // The entries that the output leaves out.
    void OhneKarte(const QStringList& ohne) {
        Absatz(ohne,
               ohne.size() == 1
                   ? QStringLiteral("1 Eintrag ohne Karte fehlt darin.")
                   : QStringLiteral("%1 Einträge ohne Karte fehlen darin.").arg(ohne.size()),
               QStringLiteral("Ohne Karte:"));
    }
};

// A box over the list window with the report's text and its details, which
// scroll: however many lines they hold, the box stays small.
void ZeigeBericht(QWidget* eltern, const Bericht& bericht) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tormelin"), bericht.text, QMessageBox::Ok,
                    eltern);
    box.setObjectName(QStringLiteral("Bericht"));
    box.setDetailedText(bericht.einzeln.join(u'\n'));
    box.exec();
}

// A report without details is a plain message.
void Melde(QWidget* eltern, const Bericht& bericht) {
    if (bericht.einzeln.isEmpty()) {
        ZeigeMeldung(bericht.text);
    } else {
        ZeigeBericht(eltern, bericht);
    }
}

// Qt's own save dialog, so that it speaks German everywhere, with the
// file `vorschlag` chosen if one is given; the chosen path, nothing after
// cancel.
std::optional<QString> FrageSpeicherort(QWidget* eltern, const QString& titel,
                                        const QString& filter, const QString& endung,
                                        const QString& vorschlag = {}) {
    QFileDialog dialog(eltern, titel);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(endung);
    if (!vorschlag.isEmpty()) {
        dialog.selectFile(vorschlag);
    }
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

// The dictionary's offers of a row as a pick-list; a pick becomes the
// translation at once. Without offers there is nothing to edit.
class Auswahlliste : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const QStringList auswahl = index.data(Listenmodell::AuswahlRolle).toStringList();
        if (auswahl.isEmpty()) {
            return nullptr;
        }
        auto* liste = new QComboBox(eltern);
        liste->addItems(auswahl);
        connect(liste, &QComboBox::activated, this, &Auswahlliste::Uebernimm);
        return liste;
    }

  private:
    void Uebernimm() {
        auto* liste = qobject_cast<QWidget*>(sender());
        emit commitData(liste);
        emit closeEditor(liste);
    }
};

} // namespace

Listenfenster::Listenfenster(Liste liste, const QString& pfad,
                             std::function<bool()> konsonantischesH,
                             std::function<Zeitform()> zeitform, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::Listenfenster>()),
      modell(new Listenmodell(std::move(liste), zeitform(), this)), pfad(pfad),
      konsonantischesH(std::move(konsonantischesH)), zeitform(std::move(zeitform)) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Vokabelliste – ") + QFileInfo(pfad).fileName());
    ui->Tabelle->setModel(modell);
    // Fixed widths: fitting the columns to their contents would measure
    // every cell of a long list and hold up its opening.
    ui->Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->Tabelle->setColumnWidth(Listenmodell::Nummer, 60);
    ui->Tabelle->setColumnWidth(Listenmodell::Eingabe, 200);
    ui->Tabelle->setColumnWidth(Listenmodell::Verb, 120);
    ui->Tabelle->setColumnWidth(Listenmodell::Uebersetzung, 140);
    ui->Tabelle->setItemDelegateForColumn(Listenmodell::Woerterbuch, new Auswahlliste(this));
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
    connect(ui->UebersetzungenErgaenzen, &QPushButton::clicked, this, [this] {
        if (WoerterbuchLesbar()) {
            modell->ErgaenzeUebersetzungen();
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
    ui->ListeSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ui->ListeSpeichern, &QPushButton::clicked, this, &Listenfenster::ListeSpeichernClick);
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

void Listenfenster::FuerJedenEintrag(
    const std::function<bool(const Listeneintrag&, std::optional<Kartendaten>)>& schritt) const {
    const bool h = konsonantischesH();
    const Zeitform zeit = zeitform();
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        if (!schritt(eintrag, modell->MachtKarte(zeile) ? Konjugiere(eintrag.Eingabe, h, zeit)
                                                        : std::nullopt)) {
            return;
        }
    }
}

std::vector<Kartendaten> Listenfenster::Karten() const {
    std::vector<Kartendaten> karten;
    FuerJedenEintrag([&karten](const Listeneintrag&, std::optional<Kartendaten> karte) {
        if (karte) {
            karten.push_back(std::move(*karte));
        }
        return true;
    });
    return karten;
}

bool Listenfenster::MitFortschritt(const QString& text,
                                   const std::function<Ergebnis(const Fortschritt&)>& arbeit) {
    QProgressDialog fortschritt(text, QStringLiteral("Abbrechen"), 0, 0, this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    // Showing the progress lets the user's events through, the cancel too.
    const auto fehler = arbeit([&fortschritt](std::size_t fertig, std::size_t gesamt) {
        fortschritt.setMaximum(int(gesamt));
        fortschritt.setValue(int(fertig));
        return !fortschritt.wasCanceled();
    });
    fortschritt.reset();
    if (fehler && !fehler->Abgebrochen) {
        ZeigeFehler(fehler->Meldung);
    }
    return !fehler;
}

bool Listenfenster::Geaendert() const {
    return modell->Geaendert();
}

void Listenfenster::closeEvent(QCloseEvent* ereignis) {
    if (!Geaendert()) {
        ereignis->accept();
        return;
    }
    QMessageBox frage(QMessageBox::Question, QStringLiteral("Tormelin"),
                      QStringLiteral("Die Liste wurde geändert. Änderungen speichern?"),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    frage.setObjectName(QStringLiteral("Aenderungsfrage"));
    frage.button(QMessageBox::Save)->setText(QStringLiteral("&Speichern"));
    frage.button(QMessageBox::Discard)->setText(QStringLiteral("&Verwerfen"));
    frage.button(QMessageBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    frage.setDefaultButton(QMessageBox::Save);
    frage.setEscapeButton(QMessageBox::Cancel);
    const int antwort = frage.exec();
    if (antwort == QMessageBox::Discard ||
        (antwort == QMessageBox::Save && ListeSpeichernClick())) {
        ereignis->accept();
    } else {
        ereignis->ignore();
    }
}

bool Listenfenster::ListeSpeichernClick() {
    const QFileInfo bisher(pfad);
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Liste speichern"),
                         QStringLiteral("Vokabellisten (*.txt *.csv *.tsv);;Alle Dateien (*)"),
                         bisher.suffix().isEmpty() ? QStringLiteral("txt") : bisher.suffix(), pfad);
    if (!gewaehlt) {
        return false;
    }
    const Listenbytes gespeichert = SchreibeListe(modell->Vokabelliste());
    const QByteArray bytes(gespeichert.Bytes.data(),
                           static_cast<qsizetype>(gespeichert.Bytes.size()));
    const QString name = QDir::toNativeSeparators(*gewaehlt);
    if (const auto fehler = ausgabe::SchreibeDatei(QFile::encodeName(*gewaehlt), bytes)) {
        ZeigeFehler(ausgabe::Schreibmeldung(name.toStdString(), *fehler));
        return false;
    }
    modell->Gespeichert();
    pfad = *gewaehlt;
    setWindowTitle(QStringLiteral("Vokabelliste – ") + QFileInfo(pfad).fileName());
    QString bericht = QStringLiteral("Die Liste wurde als „%1“ gespeichert.").arg(name);
    if (gespeichert.Kodierung != modell->Kodierung()) {
        bericht += QStringLiteral("\nSie ist als %1 statt als %2 gespeichert, damit sie genau so "
                                  "wieder gelesen wird.")
                       .arg(Text(Kodierungsname(gespeichert.Kodierung)),
                            Text(Kodierungsname(modell->Kodierung())));
    }
    ZeigeMeldung(bericht);
    return true;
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
    const bool gespeichert = MitFortschritt(
        QStringLiteral("Die Bögen werden gespeichert …"), [&](const Fortschritt& fortschritt) {
            return ausgabe::SpeichereBoegen(karten, papier, pfad, fortschritt);
        });
    if (!gespeichert) {
        return;
    }
    Bericht bericht{QStringLiteral("Die Bögen wurden als „%1“ gespeichert.")
                        .arg(QDir::toNativeSeparators(*gewaehlt))};
    bericht.OhneKarte(OhneKarte());
    Melde(this, bericht);
}

void Listenfenster::DruckenClick() {
    const auto teil = ausgabe::LadeDruckteil(ausgabe::BoegenNichtGedruckt);
    if (const auto* fehler = std::get_if<Fehler>(&teil)) {
        ZeigeFehler(fehler->Meldung);
        return;
    }
    auto gewaehlt = std::get<const ausgabe::Druckteil*>(teil)->WaehleDrucker(this);
    if (const auto* fehler = std::get_if<Fehler>(&gewaehlt)) {
        if (!fehler->Abgebrochen) {
            ZeigeFehler(fehler->Meldung);
        }
        return;
    }
    ausgabe::Bogendruck& druck = *std::get<std::unique_ptr<ausgabe::Bogendruck>>(gewaehlt);
    const auto karten = Karten();
    const bool gedruckt = MitFortschritt(druck.Text(), [&](const Fortschritt& fortschritt) {
        return druck.Drucke(karten, fortschritt);
    });
    Bericht bericht{QStringLiteral("Die Bögen wurden gedruckt.")};
    bericht.OhneKarte(OhneKarte());
    // A print of every entry ends without a box.
    if (gedruckt && !bericht.einzeln.isEmpty()) {
        ZeigeBericht(this, bericht);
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
    ausgabe::Kartenordner kartenordner(QFile::encodeName(ordner).toStdString());
    if (const auto grund = kartenordner.Hindernis()) {
        ZeigeFehler(ausgabe::Ordnermeldung(ordnername.toStdString(), *grund));
        return;
    }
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
    FuerJedenEintrag([&](const Listeneintrag& eintrag, std::optional<Kartendaten> daten) {
        if (!daten) {
            abgelehnt.append(
                QStringLiteral("Zeile %1: %2").arg(eintrag.Zeile).arg(Text(eintrag.Eingabe)));
            return true;
        }
        // Showing the progress lets the user's events through, the cancel too.
        fortschritt.setValue(gespeichert + static_cast<int>(unschreibbar.size()));
        if (fortschritt.wasCanceled()) {
            return false;
        }
        // One card that cannot be written (its name too long, say) is
        // reported at the end; the others are still written.
        if (const auto nicht = kartenordner.Schreibe(*daten, eintrag.Eingabe)) {
            unschreibbar.append(
                QStringLiteral("Zeile %1: %2 (%3)")
                    .arg(eintrag.Zeile)
                    .arg(Text(eintrag.Eingabe), Text(ausgabe::Grundtext(nicht->fehler.grund))));
            return true;
        }
        ++gespeichert;
        return true;
    });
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

    Bericht bericht{QStringLiteral("%1 im Ordner „%2“ gespeichert.")
                        .arg(Anzahl(gespeichert, QStringLiteral("Karte"), QStringLiteral("Karten")),
                             ordnername)};
    bericht.Absatz(abgelehnt,
                   QStringLiteral("%1 ohne Karte (nicht unterstützt).")
                       .arg(Anzahl(static_cast<int>(abgelehnt.size()), QStringLiteral("Eintrag"),
                                   QStringLiteral("Einträge"))),
                   QStringLiteral("Ohne Karte:"));
    bericht.Absatz(unschreibbar,
                   QStringLiteral("%1 nicht geschrieben, weil die Datei sich nicht schreiben ließ.")
                       .arg(Anzahl(static_cast<int>(unschreibbar.size()), QStringLiteral("Karte"),
                                   QStringLiteral("Karten"))),
                   QStringLiteral("Nicht schreibbar:"));
    bericht.Absatz(verweigert,
                   QStringLiteral("%1 nicht geschrieben, weil der Name schon anders belegt ist.")
                       .arg(Anzahl(static_cast<int>(verweigert.size()), QStringLiteral("Datei"),
                                   QStringLiteral("Dateien"))),
                   QStringLiteral("Nicht geschrieben:"));
    ZeigeBericht(this, bericht);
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
    ausgabe::Stapelauswahl auswahl;
    QStringList doppelt;
    FuerJedenEintrag([&](const Listeneintrag& eintrag, std::optional<Kartendaten> karte) {
        if (karte && !auswahl.Nimm(std::move(*karte))) {
            doppelt.append(
                QStringLiteral("Zeile %1: %2").arg(eintrag.Zeile).arg(Text(eintrag.Eingabe)));
        }
        return true;
    });
    const auto& karten = auswahl.Karten();
    const std::filesystem::path ziel(QFile::encodeName(pfad).toStdString());
    const std::string stapel = QFileInfo(pfad).completeBaseName().toStdString();
    const bool gespeichert = MitFortschritt(
        QStringLiteral("Der Anki-Stapel wird gespeichert …"), [&](const Fortschritt& fortschritt) {
            return ausgabe::SpeichereAnkistapel(ziel, stapel, karten, fortschritt,
                                                ui->MitAussprache->isChecked());
        });
    if (!gespeichert) {
        return;
    }
    Bericht bericht{QStringLiteral("Der Anki-Stapel wurde als „%1“ gespeichert.")
                        .arg(QDir::toNativeSeparators(pfad))};
    bericht.OhneKarte(OhneKarte());
    bericht.Absatz(doppelt,
                   QStringLiteral("%1 schon im Stapel und nur einmal gespeichert.")
                       .arg(Anzahl(static_cast<int>(doppelt.size()), QStringLiteral("Verb stand"),
                                   QStringLiteral("Verben standen"))),
                   QStringLiteral("Schon im Stapel:"));
    Melde(this, bericht);
}

} // namespace tormelin
