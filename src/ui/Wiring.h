#pragma once

namespace olt::ui {

class MainWindow;

// Each operation family connects its buttons and menu entries here; the main
// window calls every one once from its constructor.
void wireRegistration(MainWindow &window);
void wireBulk(MainWindow &window);
void wireMaintenance(MainWindow &window);
void wireQueries(MainWindow &window);

} // namespace olt::ui
