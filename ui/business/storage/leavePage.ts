/** Loads another address in the window (the payment page); a module of its own so tests can watch it. */
export function leaveTo(address: string): void {
  window.location.assign(address);
}
