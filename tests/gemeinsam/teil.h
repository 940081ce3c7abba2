// Finds a form's widgets and actions by object name for the widget tests.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>
#include <source_location>
#include <stdexcept>

namespace tormelin::test {

// The child of `eltern` called `name`. A missing one, say after renaming it
// in a form, fails the calling test with its name and type, never a null
// pointer. Qt Test 6.4 cannot leave the calling test function from here, so
// the failure is logged and then the exception ends the run.
template <typename T>
T* Teil(const QObject* eltern, const QString& name,
        std::source_location ort = std::source_location::current()) {
    if (auto* teil = eltern->findChild<T*>(name)) {
        return teil;
    }
    const QByteArray meldung = QByteArray("Kein ") + T::staticMetaObject.className() + " namens „" +
                               name.toUtf8() + "“ in " + eltern->metaObject()->className();
    QTest::qFail(meldung.constData(), ort.file_name(), int(ort.line()));
    throw std::runtime_error(meldung.toStdString());
}

} // namespace tormelin::test
