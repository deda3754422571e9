// Lets the page mark the parts of its own title bar that move the window.
// A primary press inside an element with data-host-drag-region starts a
// window move; a double press toggles maximize instead. The attribute's value
// sets the reach: absent or "true" — presses on the element itself only;
// "deep" — anywhere inside it; "false" — never. Clickable elements never start
// a move unless they carry the attribute themselves, so the bar's buttons
// stay buttons.
(function () {
  "use strict";

  const internals = window.__HOST_INTERNALS__;
  if (internals === undefined) return;

  const ATTRIBUTE = "data-host-drag-region";
  const CLICKABLE_TAGS = new Set(["button", "input", "select", "textarea", "label", "summary"]);
  const CLICKABLE_ROLES = new Set([
    "button",
    "link",
    "menuitem",
    "tab",
    "checkbox",
    "radio",
    "switch",
    "option",
  ]);

  function isClickable(element) {
    const tag = element.localName;
    if ((tag === "a" || tag === "area") && element.hasAttribute("href")) return true;
    if (CLICKABLE_TAGS.has(tag)) return true;
    const editable = element.getAttribute("contenteditable");
    if (element.isContentEditable === true || (editable !== null && editable.toLowerCase() !== "false")) {
      return true;
    }
    if (element.hasAttribute("tabindex") && element.tabIndex !== -1) return true;
    const role = (element.getAttribute("role") || "").trim().toLowerCase().split(/\s+/)[0];
    return CLICKABLE_ROLES.has(role);
  }

  // Walks from the pressed element outwards; the nearest element that has
  // the attribute or is clickable decides.
  function startsDrag(event) {
    const path = event.composedPath();
    const pressed = path[0];
    for (const node of path) {
      if (!(node instanceof Element)) continue;
      if (node.hasAttribute(ATTRIBUTE)) {
        const reach = node.getAttribute(ATTRIBUTE).trim().toLowerCase();
        if (reach === "false") return false;
        if (reach === "deep") return true;
        if (node === pressed) return true;
        // A shallow region does not cover its children; an outer deep one may.
        continue;
      }
      if (isClickable(node)) return false;
    }
    return false;
  }

  window.addEventListener("mousedown", function (event) {
    if (event.button !== 0 || !startsDrag(event)) return;
    const command =
      event.detail === 2 ? "plugin:window|internal_toggle_maximize" : "plugin:window|start_dragging";
    internals
      .invoke(command, { label: internals.metadata.currentWindow.label })
      .catch(function () {});
  });
})();
