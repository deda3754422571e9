import type { HostInternals } from "./internals";

/** Start at login: whether the program's startup entry is on, and switching it. */
export const autostart = {
  isEnabled: async (internals: HostInternals) => (await internals.invoke("plugin:autostart|is_enabled")) === true,
  enable: async (internals: HostInternals) => {
    await internals.invoke("plugin:autostart|enable");
  },
  disable: async (internals: HostInternals) => {
    await internals.invoke("plugin:autostart|disable");
  },
};
