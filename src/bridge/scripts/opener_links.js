// Links meant for a new window (target "_blank", or Ctrl/Shift held) to web,
// mail and telephone addresses open in the system's default program instead
// of inside the program's window. Links inside the web UI navigate as usual;
// a click the page handled itself, or one with Meta or Alt held, is left
// alone.
(function () {
  "use strict";

  const internals = window.__HOST_INTERNALS__;
  if (internals === undefined) return;

  const OPENABLE_PROTOCOLS = new Set(["http:", "https:", "mailto:", "tel:"]);

  function nearestLink(event) {
    for (const node of event.composedPath()) {
      if (node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) return node;
    }
    return null;
  }

  window.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = nearestLink(event);
    if (link === null || !link.getAttribute("href")) return;
    const wantsNewWindow = link.target.toLowerCase() === "_blank" || event.ctrlKey || event.shiftKey;
    if (!wantsNewWindow || !OPENABLE_PROTOCOLS.has(link.protocol)) return;
    event.preventDefault();
    internals.invoke("plugin:opener|open_url", { url: link.href }).catch(function () {});
  });
})();
