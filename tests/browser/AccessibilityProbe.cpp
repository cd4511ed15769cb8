// SPDX-License-Identifier: MIT
// kaleidex-access-probe: what a screen reader finds of the running program on the desktop's
// accessibility bus, and what it can do there.
//   tree                  one line per node of the program's windows: depth, role, name, its
//                         place on the screen (x y width height) and "showing" when it shows;
//                         a list's items are left out
//   do NAME ACTION        performs ACTION (case ignored) on the first node named NAME that has it
//   set NAME TEXT         replaces the text of the first editable node named NAME
// Exit status 0 on success, 1 when the node or the action is not found.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

std::string Text(gchar* text) {
  std::string result = text != nullptr ? text : "";
  g_free(text);
  return result;
}

std::string NameOf(AtspiAccessible* node) { return Text(atspi_accessible_get_name(node, nullptr)); }
std::string RoleOf(AtspiAccessible* node) { return Text(atspi_accessible_get_role_name(node, nullptr)); }

bool Showing(AtspiAccessible* node) {
  AtspiStateSet* states = atspi_accessible_get_state_set(node);
  const bool showing = states != nullptr && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
  if (states != nullptr) g_object_unref(states);
  return showing;
}

// The program's application node on the desktop.
AtspiAccessible* Program() {
  AtspiAccessible* desktop = atspi_get_desktop(0);
  const gint count = atspi_accessible_get_child_count(desktop, nullptr);
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (application == nullptr) continue;
    if (strcasecmp(NameOf(application).c_str(), "kaleidex") == 0) return application;
    g_object_unref(application);
  }
  return nullptr;
}

void PrintNode(AtspiAccessible* node, int depth) {
  std::string place = "- - - -";
  if (AtspiComponent* component = atspi_accessible_get_component_iface(node)) {
    if (AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
      place = std::to_string(rect->x) + " " + std::to_string(rect->y) + " " + std::to_string(rect->width) + " " +
              std::to_string(rect->height);
      g_free(rect);
    }
    g_object_unref(component);
  }
  std::printf("%d|%s|%s|%s|%s\n", depth, RoleOf(node).c_str(), NameOf(node).c_str(), place.c_str(),
              Showing(node) ? "showing" : "");
}

// Visits every node below `node` depth first, a list's items left out, until `visit` says stop.
template <class Visit>
bool Walk(AtspiAccessible* node, int depth, Visit& visit) {
  if (!visit(node, depth)) return false;
  const std::string role = RoleOf(node);
  if (role == "list" || depth > 30) return true;
  const gint count = atspi_accessible_get_child_count(node, nullptr);
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
    if (child == nullptr) continue;
    const bool more = Walk(child, depth + 1, visit);
    g_object_unref(child);
    if (!more) return false;
  }
  return true;
}

// Whether `apply` succeeds on the first node named `name` that it applies to.
template <class Apply>
bool ApplyToNamed(AtspiAccessible* program, const char* name, Apply apply) {
  bool done = false;
  auto visit = [&](AtspiAccessible* node, int) {
    done = NameOf(node) == name && apply(node);
    return !done;
  };
  Walk(program, 0, visit);
  return done;
}

bool DoAction(AtspiAccessible* node, const char* action) {
  AtspiAction* actions = atspi_accessible_get_action_iface(node);
  if (actions == nullptr) return false;
  bool done = false;
  const gint count = atspi_action_get_n_actions(actions, nullptr);
  for (gint i = 0; i < count && !done; ++i) {
    if (strcasecmp(Text(atspi_action_get_action_name(actions, i, nullptr)).c_str(), action) != 0) continue;
    GError* error = nullptr;
    atspi_action_do_action(actions, i, &error);
    // A program that ends on the action may not answer it; that is no failure here.
    if (error != nullptr) g_error_free(error);
    done = true;
  }
  g_object_unref(actions);
  return done;
}

bool SetText(AtspiAccessible* node, const char* text) {
  AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(node);
  if (editable == nullptr) return false;
  const bool set = atspi_editable_text_set_text_contents(editable, text, nullptr);
  g_object_unref(editable);
  return set;
}

int Usage() {
  std::fprintf(stderr, "usage: kaleidex-access-probe tree | do NAME ACTION | set NAME TEXT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool tree = argc == 2 && std::strcmp(argv[1], "tree") == 0;
  const bool act = argc == 4 && std::strcmp(argv[1], "do") == 0;
  const bool set = argc == 4 && std::strcmp(argv[1], "set") == 0;
  if (!tree && !act && !set) return Usage();
  if (atspi_init() < 0) return 1;
  atspi_set_timeout(5000, 10000);
  AtspiAccessible* program = Program();
  if (program == nullptr) return 1;
  if (tree) {
    auto print = [](AtspiAccessible* node, int depth) {
      PrintNode(node, depth);
      return true;
    };
    Walk(program, 0, print);
    return 0;
  }
  const char* value = argv[3];
  const bool done = ApplyToNamed(program, argv[2], [&](AtspiAccessible* node) {
    return act ? DoAction(node, value) : SetText(node, value);
  });
  return done ? 0 : 1;
}
