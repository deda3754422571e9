// Small stroke icons of the title bar, drawn in the current text colour.

const stroke = {
  fill: "none",
  stroke: "currentColor",
  strokeWidth: 1.2,
  "aria-hidden": true,
} as const;

export function ChevronDownIcon() {
  return (
    <svg width="10" height="10" viewBox="0 0 10 10" {...stroke} strokeWidth={1.5} strokeLinecap="round" strokeLinejoin="round">
      <path d="M2 3.5 5 6.5 8 3.5" />
    </svg>
  );
}

export function CheckIcon() {
  return (
    <svg width="14" height="14" viewBox="0 0 14 14" {...stroke} strokeWidth={1.8} strokeLinecap="round" strokeLinejoin="round">
      <path d="M2.5 7.5 5.5 10.5 11.5 3.5" />
    </svg>
  );
}

export function MinimizeIcon() {
  return (
    <svg width="10" height="10" viewBox="0 0 10 10" {...stroke}>
      <path d="M0 5.5h10" />
    </svg>
  );
}

/** One square, or two overlapping squares while the window is maximized. */
export function MaximizeIcon({ maximized }: { maximized: boolean }) {
  if (maximized) {
    return (
      <svg width="10" height="10" viewBox="0 0 10 10" {...stroke} data-icon="restore">
        <rect x="0.6" y="2.6" width="6.8" height="6.8" />
        <path d="M2.6 2.6V0.6h6.8v6.8H7.4" />
      </svg>
    );
  }
  return (
    <svg width="10" height="10" viewBox="0 0 10 10" {...stroke} data-icon="maximize">
      <rect x="0.6" y="0.6" width="8.8" height="8.8" />
    </svg>
  );
}

export function CloseIcon() {
  return (
    <svg width="10" height="10" viewBox="0 0 10 10" {...stroke}>
      <path d="M0.5 0.5l9 9M9.5 0.5l-9 9" />
    </svg>
  );
}
