/*
 * Defines placeholder(), which takes nothing and always returns zero.
 */
namespace olt::sim {
int placeholder() { return 0; }
}
