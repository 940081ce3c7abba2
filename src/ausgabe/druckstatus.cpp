#include "ausgabe/drucker.h"

#include <cups/cups.h>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

// Whether the print server answers at all: a printer looked up on a server
// that has gone comes back as not found.
bool DruckserverErreichbar() {
    http_t* verbindung = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                      1, 5000, nullptr);
    httpClose(verbindung);
    return verbindung != nullptr;
}

} // namespace

// Qt hands the finished page to the print server and drops the answer, so a
// refused job would pass unnoticed. libcups keeps the status of the last
// request of this thread, which after the print is that hand-over, or the
// lookup of a printer that has gone.
Ergebnis Auftragsfehler(const QString& drucker, QStringView nichtGedruckt) {
    const ipp_status_t status = cupsLastError();
    if (status < IPP_STATUS_ERROR_BAD_REQUEST) {
        return std::nullopt;
    }
    const auto denn = [&nichtGedruckt](const QString& grund) {
        return Fehler{(nichtGedruckt.toString() + grund).toStdString()};
    };
    if (!DruckserverErreichbar()) {
        return denn(u"der Druckserver ist nicht erreichbar"_s);
    }
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return denn(u"der Drucker „%1“ nimmt zur Zeit keine Aufträge an"_s.arg(drucker));
    case IPP_STATUS_ERROR_NOT_FOUND:
        return denn(u"den Drucker „%1“ gibt es nicht mehr"_s.arg(drucker));
    default:
        return denn(u"der Drucker „%1“ hat den Auftrag abgelehnt"_s.arg(drucker));
    }
}

} // namespace tormelin::ausgabe
