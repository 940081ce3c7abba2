#include "oberflaeche/listenfenster.h"

#include "ausgabe/datei.h"
#include "ausgabe/druckteil.h"
#include "ausgabe/kartenordner.h"
#include "ausgabe/stapel.h"
#include "grundlage/text.h"
#include "konjugation/konjugation.h"
#include "oberflaeche/listenmodell.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/qtext.h"
#include "oberflaeche/speicherort.h"
#include "ui_listenfenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace tormelin {

namespace {

// A box over the list window with the report's text and its details, which
// scroll: however many lines they hold, the box stays small. Without
// details it is a plain message.
void ZeigeBericht(QWidget* eltern, const QString& text, const QStringList& einzeln) {
    if (einzeln.isEmpty()) {
        ZeigeMeldung(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tormelin"), text, QMessageBox::Ok, eltern);
    box.setObjectName(QStringLiteral("Bericht"));
    box.setDetailedText(einzeln.join(u'\n'));
    box.exec();
}

// Where a save dialog opens: in the folder of the last save with a file
// name proposed, or in the folder of a given file with its name.
enum class Startordner { Zuletzt, DerDatei };

// Qt's own save dialog, so that it speaks German everywhere; the chosen
// path, nothing after cancel. It proposes the file name of `vorschlag` and
// opens where `start` says.
std::optional<QString> FrageSpeicherort(QWidget* eltern, const QString& titel,
                                        const QString& filter, const QString& endung,
                                        const QString& vorschlag, Startordner start) {
    QFileDialog dialog(eltern, titel);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(endung);
    const QFileInfo datei(vorschlag);
    int antwort = QDialog::Rejected;
    if (start == Startordner::Zuletzt) {
        antwort = FrageMitLetztemOrdner(dialog, datei.fileName());
    } else {
        dialog.setDirectory(datei.absolutePath());
        dialog.selectFile(datei.fileName());
        antwort = dialog.exec();
    }
    if (antwort != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// A path for the list reader, as the file system takes it.
std::filesystem::path Dateipfad(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

// Whether the user will have the file replaced, read anew or left alone
// after it changed outside the program.
enum class Fremdaenderung { Ueberschreiben, NeuLaden, Abbrechen };

Fremdaenderung FrageNachFremdaenderung(QWidget* eltern) {
    QMessageBox frage(QMessageBox::Warning, QStringLiteral("Tormelin"),
                      QStringLiteral("Die Liste wurde außerhalb von Tormelin geändert, seit sie "
                                     "hier geöffnet oder gespeichert wurde.\n\n"
                                     "„Überschreiben“ speichert die Liste dieses Fensters; was "
                                     "außerhalb geändert wurde, geht verloren.\n"
                                     "„Neu laden“ liest die Datei neu in dieses Fenster; die "
                                     "Änderungen hier gehen verloren.\n"
                                     "„Abbrechen“ lässt Datei und Fenster, wie sie sind."),
                      QMessageBox::NoButton, eltern);
    frage.setObjectName(QStringLiteral("Fremdaenderung"));
    auto* ueberschreiben =
        frage.addButton(QStringLiteral("&Überschreiben"), QMessageBox::DestructiveRole);
    auto* neuLaden = frage.addButton(QStringLiteral("&Neu laden"), QMessageBox::ResetRole);
    auto* abbrechen = frage.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    frage.setDefaultButton(abbrechen);
    frage.setEscapeButton(abbrechen);
    frage.exec();
    if (frage.clickedButton() == ueberschreiben) {
        return Fremdaenderung::Ueberschreiben;
    }
    return frage.clickedButton() == neuLaden ? Fremdaenderung::NeuLaden : Fremdaenderung::Abbrechen;
}

// Whether the user will save although the lines named cannot stay as they
// were; the first few in the text, all in the details.
bool VerlusteHinnehmen(QWidget* eltern, const Listenbytes& gespeichert, Textkodierung gelesen) {
    constexpr qsizetype sichtbar = 5;
    const QString statt = gespeichert.Kodierung == gelesen
                              ? QString()
                              : QStringLiteral(" statt als %1").arg(Text(Kodierungsname(gelesen)));
    QString text = QStringLiteral("Damit die Liste genau so wieder gelesen wird, muss sie als "
                                  "%1%2 gespeichert werden. Dabei bleiben nicht alle Zeilen, wie "
                                  "sie waren:")
                       .arg(Text(Kodierungsname(gespeichert.Kodierung)), statt);
    QStringList alle;
    for (const auto& verlust : gespeichert.Verluste) {
        alle.append(Text(verlust.Meldung));
        if (alle.size() <= sichtbar) {
            text += QStringLiteral("\n• ") + alle.constLast();
        }
    }
    if (alle.size() > sichtbar) {
        text +=
            QStringLiteral("\n… und %1 weitere (siehe Einzelheiten)").arg(alle.size() - sichtbar);
    }
    QMessageBox frage(QMessageBox::Warning, QStringLiteral("Tormelin"),
                      text + QStringLiteral("\n\nTrotzdem speichern?"), QMessageBox::NoButton,
                      eltern);
    frage.setObjectName(QStringLiteral("Verlustfrage"));
    if (alle.size() > sichtbar) {
        frage.setDetailedText(alle.join(u'\n'));
    }
    auto* speichern =
        frage.addButton(QStringLiteral("&Trotzdem speichern"), QMessageBox::AcceptRole);
    auto* abbrechen = frage.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    frage.setDefaultButton(abbrechen);
    frage.setEscapeButton(abbrechen);
    frage.exec();
    return frage.clickedButton() == speichern;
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

// The frame that the window manager draws around the window.
QMargins Rahmen(const QWidget& fenster) {
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(),
            aussen.right() - innen.right(), aussen.bottom() - innen.bottom()};
}

// The client area of a window whose frame `rahmen` has its top left corner
// at `ecke`, as large as `groesse`: moved, and shrunk no smaller than
// `kleinste`, until it lies within `platz`, frame and all.
QRect AufDemSchirm(const QRect& platz, const QMargins& rahmen, QPoint ecke, QSize groesse,
                   QSize kleinste) {
    groesse = groesse.boundedTo(platz.marginsRemoved(rahmen).size()).expandedTo(kleinste);
    const QSize aussen = groesse.grownBy(rahmen);
    ecke.setX(std::clamp(ecke.x(), platz.left(),
                         std::max(platz.left(), platz.right() + 1 - aussen.width())));
    ecke.setY(std::clamp(ecke.y(), platz.top(),
                         std::max(platz.top(), platz.bottom() + 1 - aussen.height())));
    return {ecke + QPoint(rahmen.left(), rahmen.top()), groesse};
}

// Lays its items out left to right in one row, and where the width runs
// out, on further rows; a spacer takes what its row has left, so that what
// follows it stands at the right edge. The buttons of a list window so
// stay whole on a narrow screen.
class Fliesszeile : public QLayout {
  public:
    explicit Fliesszeile(int abstand) { setSpacing(abstand); }
    ~Fliesszeile() override {
        while (QLayoutItem* element = takeAt(0)) {
            delete element;
        }
    }

    void addItem(QLayoutItem* element) override { elemente.append(element); }
    int count() const override { return static_cast<int>(elemente.size()); }
    QLayoutItem* itemAt(int nummer) const override { return elemente.value(nummer); }
    QLayoutItem* takeAt(int nummer) override {
        return nummer >= 0 && nummer < elemente.size() ? elemente.takeAt(nummer) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override { return Ordne(QRect(0, 0, breite, 0), false); }
    void setGeometry(const QRect& feld) override {
        QLayout::setGeometry(feld);
        Ordne(feld, true);
    }
    // Everything in one row.
    QSize sizeHint() const override {
        QSize groesse(0, 0);
        for (QLayoutItem* element : Sichtbare()) {
            groesse.rwidth() += (groesse.width() > 0 ? spacing() : 0) + Breite(element);
            groesse.setHeight(std::max(groesse.height(), element->sizeHint().height()));
        }
        return groesse.grownBy(contentsMargins());
    }
    // The widest item alone in its row.
    QSize minimumSize() const override {
        QSize groesse(0, 0);
        for (QLayoutItem* element : Sichtbare()) {
            groesse = groesse.expandedTo(QSize(Breite(element), element->sizeHint().height()));
        }
        return groesse.grownBy(contentsMargins());
    }

  private:
    QList<QLayoutItem*> Sichtbare() const {
        QList<QLayoutItem*> sichtbar;
        for (QLayoutItem* element : elemente) {
            if (!element->isEmpty() || element->spacerItem()) {
                sichtbar.append(element);
            }
        }
        return sichtbar;
    }
    static int Breite(QLayoutItem* element) {
        return element->spacerItem() ? 0 : element->sizeHint().width();
    }

    // Fills rows of `feld` and, if `setzen`, puts each item in its place;
    // the height the rows take.
    int Ordne(const QRect& feld, bool setzen) const {
        const QRect innen = feld.marginsRemoved(contentsMargins());
        const QList<QLayoutItem*> sichtbar = Sichtbare();
        int oben = innen.top();
        for (qsizetype anfang = 0; anfang < sichtbar.size();) {
            qsizetype ende = anfang;
            int breite = Breite(sichtbar[anfang]);
            int hoehe = sichtbar[anfang]->sizeHint().height();
            while (ende + 1 < sichtbar.size() &&
                   breite + spacing() + Breite(sichtbar[ende + 1]) <= innen.width()) {
                ++ende;
                breite += spacing() + Breite(sichtbar[ende]);
                hoehe = std::max(hoehe, sichtbar[ende]->sizeHint().height());
            }
            if (setzen) {
                int links = innen.left();
                for (qsizetype i = anfang; i <= ende; ++i) {
                    QLayoutItem* element = sichtbar[i];
                    const int rest = std::max(0, innen.width() - breite);
                    const int eigene = element->spacerItem() ? rest : Breite(element);
                    const int eigeneHoehe = element->sizeHint().height();
                    element->setGeometry(
                        QRect(links, oben + (hoehe - eigeneHoehe) / 2, eigene, eigeneHoehe));
                    links += eigene + spacing();
                }
            }
            oben += hoehe + spacing();
            anfang = ende + 1;
        }
        return oben - (sichtbar.isEmpty() ? 0 : spacing()) - innen.top() + contentsMargins().top() +
               contentsMargins().bottom();
    }

    QList<QLayoutItem*> elemente;
};

} // namespace

Listenfenster::Listenfenster(Liste liste, const QString& pfad,
                             std::function<bool()> konsonantischesH, Zeitform zeitform,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::Listenfenster>()),
      modell(new Listenmodell(std::move(liste), {zeitform}, this)), pfad(pfad),
      konsonantischesH(std::move(konsonantischesH)) {
    ui->setupUi(this);
    // A tick for each row of the table of tenses.
    auto* menue = new QMenu(ui->Zeitformen);
    menue->setObjectName(QStringLiteral("Zeitformenmenue"));
    for (const auto& angabe : Zeitformen) {
        QAction* aktion = menue->addAction(Text(angabe.Name));
        aktion->setObjectName(QStringLiteral("Zeitform_") + Text(angabe.Kurzname));
        aktion->setCheckable(true);
        aktion->setChecked(angabe.Zeit == zeitform);
        connect(aktion, &QAction::toggled, this, &Listenfenster::ZeitformenGewaehlt);
        zeitformen.push_back(aktion);
    }
    ui->Zeitformen->setMenu(menue);
    // The output buttons wrap into more rows where the screen is narrow.
    auto* knoepfe = new Fliesszeile(ui->Knoepfe->spacing());
    while (QLayoutItem* element = ui->Knoepfe->takeAt(0)) {
        knoepfe->addItem(element);
    }
    ui->Spalte->insertLayout(ui->Spalte->indexOf(ui->Knoepfe), knoepfe);
    delete ui->Knoepfe;
    SetzePfad(pfad);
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

    ZeitformenGewaehlt();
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
            emit EintragGewaehlt(aktuell.row(), Text(modell->Eintrag(aktuell.row()).Eingabe));
        }
    });
    connect(ui->AlleVorschlaegeUebernehmen, &QPushButton::clicked, this, [this] {
        if (!PruefeAlleVerben()) {
            return;
        }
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
                    emit EintragGewaehlt(aktuell.row(),
                                         Text(modell->Eintrag(aktuell.row()).Eingabe));
                }
            });
    // The main window's card follows an edit of the row it was drawn from.
    connect(modell, &Listenmodell::EintragGeaendert, this, [this](int zeile) {
        if (modell->MachtKarte(zeile)) {
            emit EintragGeaendert(zeile, Text(modell->Eintrag(zeile).Eingabe));
        }
    });
    connect(modell, &QAbstractItemModel::modelReset, this, &Listenfenster::ListeNeuGelesen);
    ui->ListeSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ui->ListeSpeichern, &QPushButton::clicked, this, &Listenfenster::ListeSpeichernClick);
    ui->SpeichernUnter->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(ui->SpeichernUnter, &QPushButton::clicked, this, &Listenfenster::SpeichernUnterClick);
    // A button for each output that the table of formats gives the list;
    // the table names it and its caption, the form places it.
    for (const auto& angabe : ausgabe::Ausgabeformate) {
        if (angabe.Knopf.empty()) {
            continue;
        }
        if (auto* knopf = findChild<QPushButton*>(Text(angabe.Knopf))) {
            knopf->setText(Text(angabe.Aufschrift));
            connect(knopf, &QPushButton::clicked, this,
                    [this, format = angabe.Format] { AusgabeClick(format); });
        }
    }
    StelleAufDenSchirm();
}

Listenfenster::~Listenfenster() = default;

// As wide as the buttons want in one row and as high as the form says,
// where the screen has room; beside the main window where it covers least
// of it, and a title bar further on from a list window already there. The
// frame is taken to be the main window's until the window shows its own:
// the same window manager draws both.
void Listenfenster::StelleAufDenSchirm() {
    const QWidget* haupt = parentWidget();
    const QScreen* schirm = haupt ? haupt->screen() : screen();
    if (!schirm) {
        return;
    }
    const QRect platz = schirm->availableGeometry();
    const QRect neben = haupt && haupt->isVisible() ? haupt->frameGeometry() : QRect();
    const QMargins rahmen = neben.isValid() ? Rahmen(*haupt) : QMargins();
    const QSize gewuenscht(std::max(width(), sizeHint().width()), height());
    const auto lage = [&](QPoint ecke) {
        return AufDemSchirm(platz, rahmen, ecke, gewuenscht, minimumSizeHint());
    };
    const QSize aussen = lage({}).marginsAdded(rahmen).size();
    QRect innen = lage(platz.center() - QPoint(aussen.width(), aussen.height()) / 2);
    if (neben.isValid()) {
        constexpr int abstand = 8;
        const std::array<QPoint, 4> seiten{
            QPoint(neben.right() + 1 + abstand, neben.top()),
            QPoint(neben.left(), neben.bottom() + 1 + abstand),
            QPoint(neben.left() - abstand - aussen.width(), neben.top()),
            QPoint(neben.left(), neben.top() - abstand - aussen.height())};
        const auto verdeckt = [&](QPoint seite) {
            const QRect ueber = lage(seite).marginsAdded(rahmen).intersected(neben);
            return ueber.isEmpty() ? 0 : ueber.width() * ueber.height();
        };
        innen = lage(*std::ranges::min_element(seiten, {}, verdeckt));
        // Down and right where there is room, else up and left.
        const int versatz = std::max(rahmen.top(), 24);
        const auto andere = haupt->findChildren<Listenfenster*>();
        const auto besetzt = [&](const QRect& lage) {
            return std::ranges::any_of(andere, [&](const Listenfenster* liste) {
                const QPoint abstand = liste->geometry().topLeft() - lage.topLeft();
                return liste != this && liste->isVisible() && std::abs(abstand.x()) < versatz / 2 &&
                       std::abs(abstand.y()) < versatz / 2;
            });
        };
        const auto weiter = [&](int richtung) {
            return lage(innen.marginsAdded(rahmen).topLeft() + richtung * QPoint(versatz, versatz));
        };
        const int richtung = weiter(1).topLeft() == innen.topLeft() ? -1 : 1;
        for (qsizetype schritt = 0; schritt < andere.size() && besetzt(innen); ++schritt) {
            innen = weiter(richtung);
        }
    }
    setGeometry(innen);
}

void Listenfenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    if (!gezeigt && windowHandle()) {
        gezeigt = true;
        windowHandle()->installEventFilter(this);
    }
}

// Once the window shows, its own frame is known: where it is larger than
// the main window's, the window moves, or shrinks, back onto the screen.
bool Listenfenster::eventFilter(QObject* quelle, QEvent* ereignis) {
    if (quelle == windowHandle() && ereignis->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (screen()) {
            const QRect innen = AufDemSchirm(screen()->availableGeometry(), Rahmen(*this),
                                             frameGeometry().topLeft(), size(), minimumSize());
            if (innen != geometry()) {
                setGeometry(innen);
            }
        }
    }
    return QWidget::eventFilter(quelle, ereignis);
}

void Listenfenster::ZeitformenGewaehlt() {
    std::vector<Zeitform> zeiten;
    QStringList namen;
    for (std::size_t stelle = 0; stelle < zeitformen.size(); ++stelle) {
        if (zeitformen[stelle]->isChecked()) {
            zeiten.push_back(Zeitformen[stelle].Zeit);
            namen.append(zeitformen[stelle]->text());
        }
    }
    for (QAction* aktion : zeitformen) {
        aktion->setEnabled(!aktion->isChecked() || zeiten.size() > 1);
    }
    ui->Zeitformen->setText(zeiten.size() == 1
                                ? QStringLiteral("Zeitform: ") + namen.constFirst()
                                : QStringLiteral("%1 Zeitformen").arg(zeiten.size()));
    ui->Zeitformen->setToolTip(QStringLiteral("Die Karten der Liste entstehen in: ") +
                               namen.join(QStringLiteral(", ")));
    if (zeiten != modell->Zeiten()) {
        modell->PruefeInZeiten(std::move(zeiten));
    }
    ZeigeZusammenfassung();
    ZeigeGrund();
}

bool Listenfenster::PruefeAlleVerben() {
    if (modell->AllesGeprueft()) {
        return true;
    }
    QProgressDialog fortschritt(QStringLiteral("Die Vorschläge werden gesucht …"),
                                QStringLiteral("Abbrechen"), 0, modell->rowCount(), this);
    fortschritt.setObjectName(QStringLiteral("Vorschlagssuche"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(500);
    return modell->PruefeRest([&fortschritt](std::size_t erledigt, std::size_t) {
        fortschritt.setValue(static_cast<int>(erledigt));
        return !fortschritt.wasCanceled();
    });
}

// In one tense the present goes unnamed, as it always did; in several each
// is named.
void Listenfenster::ZeigeZusammenfassung() {
    const auto& zeiten = modell->Zeiten();
    QStringList jeZeit;
    for (std::size_t stelle = 0; stelle < zeiten.size(); ++stelle) {
        const int abgelehnt = modell->Abgelehnte()[stelle];
        QString anzahl = Text(
            Anzahl(static_cast<std::size_t>(modell->rowCount() - abgelehnt), "Karte", "Karten"));
        if (zeiten.size() > 1 || NenntZeitform(zeiten[stelle])) {
            anzahl += QStringLiteral(" im ") + Text(AngabeZu(zeiten[stelle]).Name);
        }
        jeZeit.append(QStringLiteral("%1, %2 abgelehnt").arg(anzahl).arg(abgelehnt));
    }
    ui->Zusammenfassung->setText(
        jeZeit.join(QStringLiteral("; ")) +
        QStringLiteral(" · gelesen als %1").arg(Text(Kodierungsname(modell->Kodierung()))) +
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
    if (PruefeDatei(Dateipfad(pfad), modell->Vokabelliste().Rohbytes) == Dateistand::Veraendert) {
        switch (FrageNachFremdaenderung(this)) {
        case Fremdaenderung::Ueberschreiben:
            break;
        case Fremdaenderung::NeuLaden:
            LadeNeu();
            return false;
        case Fremdaenderung::Abbrechen:
            return false;
        }
    }
    return SchreibeNach(pfad);
}

bool Listenfenster::SpeichernUnterClick() {
    const QFileInfo bisher(pfad);
    const auto gewaehlt =
        FrageSpeicherort(this, QStringLiteral("Liste speichern unter"),
                         QStringLiteral("Vokabellisten (*.txt *.csv *.tsv);;Alle Dateien (*)"),
                         bisher.suffix().isEmpty() ? QStringLiteral("txt") : bisher.suffix(), pfad,
                         Startordner::DerDatei);
    if (!gewaehlt) {
        return false;
    }
    // Its own file, chosen again, is saved as "Liste speichern" saves it.
    const QFileInfo ziel(*gewaehlt);
    if (bisher.exists() && ziel.exists() &&
        ziel.canonicalFilePath() == bisher.canonicalFilePath()) {
        return ListeSpeichernClick();
    }
    return SchreibeNach(QDir::cleanPath(ziel.absoluteFilePath()));
}

bool Listenfenster::SchreibeNach(const QString& ziel) {
    const Textkodierung gelesen = modell->Kodierung();
    const Listenbytes gespeichert = SchreibeListe(modell->Vokabelliste());
    if (!gespeichert.Verluste.empty() && !VerlusteHinnehmen(this, gespeichert, gelesen)) {
        return false;
    }
    const QByteArray bytes(gespeichert.Bytes.data(),
                           static_cast<qsizetype>(gespeichert.Bytes.size()));
    const QString name = QDir::toNativeSeparators(ziel);
    if (const auto fehler = ausgabe::SchreibeDatei(QFile::encodeName(ziel), bytes)) {
        ZeigeFehler(ausgabe::Schreibmeldung(name.toStdString(), *fehler));
        return false;
    }
    // The list as the file now reads, with the bytes of the file; edits
    // that made it too long to read keep the list as it is.
    auto zurueck = LeseListe(gespeichert.Bytes);
    if (std::holds_alternative<Fehler>(zurueck)) {
        Liste liste = modell->Vokabelliste();
        liste.Kodierung = gespeichert.Kodierung;
        liste.Rohbytes = gespeichert.Bytes;
        zurueck = std::move(liste);
    }
    modell->Gespeichert(std::get<Liste>(std::move(zurueck)));
    SetzePfad(ziel);
    ZeigeZusammenfassung();
    ZeigeGrund();
    QString bericht = QStringLiteral("Die Liste wurde als „%1“ gespeichert.").arg(name);
    if (gespeichert.Kodierung != gelesen) {
        bericht +=
            QStringLiteral("\nSie ist als %1 statt als %2 gespeichert, damit sie genau so "
                           "wieder gelesen wird.")
                .arg(Text(Kodierungsname(gespeichert.Kodierung)), Text(Kodierungsname(gelesen)));
    }
    ZeigeMeldung(bericht);
    return true;
}

void Listenfenster::LadeNeu() {
    auto gelesen = LeseListendatei(Dateipfad(pfad));
    if (const auto* fehler = std::get_if<Fehler>(&gelesen)) {
        ZeigeFehler(fehler->Meldung);
        return;
    }
    modell->Ersetze(std::get<Liste>(std::move(gelesen)));
    ZeigeZusammenfassung();
    ZeigeGrund();
}

void Listenfenster::SetzePfad(const QString& neu) {
    pfad = neu;
    setWindowTitle(QStringLiteral("Vokabelliste – ") + QFileInfo(pfad).fileName());
}

void Listenfenster::WiederGeoeffnet() {
    if (!Geaendert() &&
        PruefeDatei(Dateipfad(pfad), modell->Vokabelliste().Rohbytes) == Dateistand::Veraendert) {
        LadeNeu();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void Listenfenster::AusgabeClick(ausgabe::Ausgabeformat format) {
    const auto& angabe = ausgabe::AngabeZu(format);
    switch (angabe.Ziel) {
    case ausgabe::Zielart::Ordner: {
        // Qt's own dialog, so that it speaks German everywhere.
        QFileDialog dialog(this, Text(angabe.Dialogtitel));
        dialog.setObjectName(QStringLiteral("Ordnerwahl"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (FrageMitLetztemOrdner(dialog) == QDialog::Accepted &&
            !dialog.selectedFiles().isEmpty()) {
            SchreibeAusgabe(format, dialog.selectedFiles().constFirst());
        }
        return;
    }
    case ausgabe::Zielart::Datei: {
        const QString endung = Text(angabe.Endung);
        if (const auto gewaehlt = FrageSpeicherort(
                this, Text(angabe.Dialogtitel), Text(angabe.Dateifilter), endung,
                QFileInfo(pfad).completeBaseName() + u'.' + endung, Startordner::Zuletzt)) {
            SchreibeAusgabe(format, *gewaehlt);
        }
        return;
    }
    case ausgabe::Zielart::Drucker: {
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
        SchreibeAusgabe(format, {}, std::get<std::unique_ptr<ausgabe::Bogendruck>>(gewaehlt).get());
        return;
    }
    case ausgabe::Zielart::KartenDatei:
        return;
    }
}

ausgabe::Ausgabebericht Listenfenster::MitFortschritt(const ausgabe::Ausgabeauftrag& auftrag) {
    QProgressDialog fortschritt(this);
    fortschritt.setObjectName(QStringLiteral("Fortschritt"));
    fortschritt.setWindowTitle(QStringLiteral("Tormelin"));
    fortschritt.setCancelButtonText(QStringLiteral("Abbrechen"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    // A cancel clicked as the last step is shown still counts: reset at the
    // maximum would forget it and keep the output the user cancelled.
    fortschritt.setAutoReset(false);
    // Showing the progress lets the user's events through, the cancel too.
    return ausgabe::FuehreAus(auftrag, [&](const ausgabe::Laufstand& stand) {
        fortschritt.setLabelText(auftrag.Drucker != nullptr &&
                                         stand.Phase == ausgabe::Laufphase::Karten
                                     ? auftrag.Drucker->Text()
                                     : Text(ausgabe::Arbeitstext(auftrag.Format, stand.Phase)));
        fortschritt.setMaximum(static_cast<int>(stand.Gesamt));
        fortschritt.setValue(static_cast<int>(stand.Erledigt));
        return !fortschritt.wasCanceled();
    });
}

void Listenfenster::SchreibeAusgabe(ausgabe::Ausgabeformat format, const QString& ziel,
                                    ausgabe::Bogendruck* drucker) {
    ausgabe::Ausgabeauftrag auftrag;
    auftrag.Format = format;
    auftrag.Ziel = QFile::encodeName(ziel).toStdString();
    auftrag.Zeiten = modell->Zeiten();
    auftrag.KonsonantischesH = konsonantischesH();
    auftrag.Verneint = ui->Verneint->isChecked();
    auftrag.Bogenpapier =
        ui->Papier->currentIndex() == 1 ? ausgabe::Papier::Letter : ausgabe::Papier::A4;
    auftrag.MitAussprache = ui->MitAussprache->isChecked();
    auftrag.Drucker = drucker;
    auftrag.Eintraege.reserve(static_cast<std::size_t>(modell->rowCount()));
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        auftrag.Eintraege.push_back(
            {eintrag.Zeile, eintrag.Eingabe, eintrag.Eingabe, eintrag.Abgelehnt});
    }

    const auto bericht = MitFortschritt(auftrag);
    if (bericht.Gescheitert) {
        if (!bericht.Gescheitert->Abgebrochen) {
            ZeigeFehler(bericht.Gescheitert->Meldung);
        }
        return;
    }
    QString text = Text(bericht.OhneKarte
                            ? ausgabe::KeineKarteSatz(format)
                            : ausgabe::Erledigtsatz(auftrag, bericht,
                                                    QDir::toNativeSeparators(ziel).toStdString()));
    QStringList einzeln;
    for (const auto& absatz : ausgabe::Berichtsabsaetze(bericht)) {
        text += u'\n' + Text(absatz.Satz);
        einzeln << Text(absatz.Ueberschrift);
        for (const auto& zeile : absatz.Zeilen) {
            einzeln << Text(zeile);
        }
    }
    ZeigeBericht(this, text, einzeln);
}

} // namespace tormelin
