#pragma once
// The pocket calculator of GestorKZ, without its window: the component's settings (Enabled,
// HotKey, Cambio and its events), the keys, the display and the euro/peseta conversion, and the
// rate file "Cambio.dat" of the program folder. The window (map/ui/tfcalculadora) only passes
// keys and shows Pantalla().
//
// State machine of the keys: Resultado (a result is shown; a digit starts a new number) ->
// Tecleando (a number is being typed) -> back to Resultado on an operator. Error (a division by
// zero) and Desborde (a number too long for the display) take only "C", which goes back to
// Resultado with the display "0", no pending operator and the operand 0. The display always
// holds what the calculator shows: a number in the program's locale, "Error" or "Overflow".
//
// The component is up (Arriba) from the moment its window is made until it is freed, so that the
// key that calls it cannot open a second one.

#include <QString>
#include <functional>

namespace kz {

class Interaccion;

class TCalcu {
public:
    enum Estado { Resultado = 0, Tecleando = 1, Error = 2, Desborde = 3 };
    static constexpr int kAnchoPantalla = 17;       // characters the display can show
    static constexpr double kCambioDefecto = 166.386;

    // Component settings.
    bool Enabled = true;
    quint16 HotKey = 123;      // F12
    double Cambio = 160.0;     // pesetas per euro
    // Fired with the window after it is filled and before it is shown, and after it has closed.
    std::function<void()> OnAfterShow;
    std::function<void()> OnClose;
    // The system's error beep, sounded on an error or an overflow.
    std::function<void()> alPitar;

    bool Arriba() const { return arriba_; }
    void fijaArriba(bool si) { arriba_ = si; }

    // Keys: a character as typed or a key button's tag. "\b" is Backspace; "#" is "±". Any
    // other character changes nothing.
    void Tecla(QChar tecla);
    void Limpia() { Tecla(QLatin1Char('C')); }
    const QString& Pantalla() const { return pantalla_; }
    Estado estado() const { return estado_; }
    QChar operadorPendiente() const { return operador_; }
    double operando() const { return operando_; }
    // The display's number (0 when it shows none).
    double ValorPantalla() const;
    // Shows a number: fixed point, 15 significant digits, 2 decimals; longer than the display is
    // an overflow.
    void FijaNumero(double valor);

    // Conversion: the rate of the window, taken from the rate box's text (thousands separators
    // removed, 0 when it is not a number); both buttons work only with a rate other than 0.
    double CambioVentana() const { return cambioVentana_; }
    void FijaCambioVentana(double cambio) { cambioVentana_ = cambio; }
    bool FijaCambioTexto(const QString& texto);
    bool ConversionPosible() const { return cambioVentana_ != 0; }
    void AEuros();
    void APesetas();

    // Starting from an edit's text: a number starts the display with it and asks for the result
    // to be written back (true); any other text starts at 0 (false).
    bool EmpiezaCon(const QString& textoEdicion);
    // The result for the edit: fixed point, 14 significant digits, 3 decimals.
    QString TextoDevuelto() const;

    // Texts of numbers in the program's locale.
    static QString FormatoFijo(double valor, int precision, int decimales);
    // The rate box's text: thousands grouped, up to three decimals, empty for 0.
    static QString FormatoCambio(double cambio);
    // A number typed by the user or read from a file: blanks around it are ignored; false for
    // anything else, including infinities.
    static bool LeeNumero(const QString& texto, double& valor);

    // Rate file: program folder + "/Cambio.dat", its first line the rate with three decimals.
    enum LecturaCambio { CambioLeido, CambioSinFichero, CambioDanado };
    static QString FicheroCambio(const QString& carpetaPrograma);
    // The rate of the file, or 166.386 when the file is missing or holds no rate above 0.
    static double LeerCambio(const QString& carpetaPrograma, LecturaCambio* lectura = nullptr,
                             QString* leido = nullptr);
    // Writes the rate as the only line of the file; false and `error` when it cannot.
    static bool GuardarCambio(const QString& carpetaPrograma, double cambio, QString* error = nullptr);

    // What the main window does around the calculator: before it shows, Cambio takes the file's
    // rate (a damaged file is reported and will be written again on closing); after it closes, a
    // rate other than the last one read or written is stored, and a failure reported.
    void LeeCambioDeFichero(const QString& carpetaPrograma, Interaccion& ui);
    void GuardaCambioEnFichero(const QString& carpetaPrograma, Interaccion& ui);
    // OnAfterShow and OnClose set to the two above.
    void UsaFicheroCambio(const QString& carpetaPrograma, Interaccion& ui);

private:
    void Operador(QChar tecla);
    void FijaEstado(Estado e);

    QString pantalla_ = QStringLiteral("0");
    Estado estado_ = Resultado;
    QChar operador_;            // null: none pending
    double operando_ = 0;
    double cambioVentana_ = 0;
    bool arriba_ = false;
    double ultimoCambio_ = -1;  // last rate read from or written to the file (-1: none valid)
};

} // namespace kz
