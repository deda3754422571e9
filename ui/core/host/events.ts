import { eventPluginInternals, type EventPluginInternals, type HostInternals } from "./internals";

/** Host events the web UI listens to. */
export const HOST_EVENTS = {
  /** The window's new inner size in physical pixels. */
  resize: "host://resize",
} as const;

/** What the host delivers to an event listener. */
export interface HostEvent<T> {
  event: string;
  /** The listener id the host gave at `listen`. */
  id: number;
  payload: T;
}

/** Who receives an event: a window by label. */
export interface HostEventTarget {
  kind: "Window";
  label: string;
}

export type Unlisten = () => Promise<void>;

/**
 * Registers `handler` for a host event and resolves with the function that removes it.
 * WARNING: the returned function must be called (on unmount) or the host keeps delivering.
 */
export async function listen<T>(
  internals: HostInternals,
  event: string,
  target: HostEventTarget,
  handler: (event: HostEvent<T>) => void,
  listeners: EventPluginInternals | undefined = eventPluginInternals(),
): Promise<Unlisten> {
  const handlerId = internals.transformCallback((payload) => handler(payload as HostEvent<T>));
  let eventId: number;
  try {
    const answer = await internals.invoke("plugin:event|listen", { event, target, handler: handlerId });
    if (typeof answer !== "number") throw new Error(`the host answered listen with ${JSON.stringify(answer)}`);
    eventId = answer;
  } catch (error) {
    internals.unregisterCallback(handlerId);
    throw error;
  }
  let removed = false;
  return async () => {
    if (removed) return;
    removed = true;
    listeners?.unregisterListener(event, eventId);
    internals.unregisterCallback(handlerId);
    await internals.invoke("plugin:event|unlisten", { event, eventId });
  };
}
