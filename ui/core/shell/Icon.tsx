import type { CSSProperties } from "react";

interface IconProps {
  name: string;
  /** Accessible name; without one the icon is hidden from assistive technology. */
  label?: string;
  size?: number;
  className?: string;
}

/** A square of the current text colour cut out by "/icons/{name}.svg", so icons follow the theme. */
export function Icon({ name, label, size = 18, className = "" }: IconProps) {
  const mask = `url("/icons/${encodeURIComponent(name)}.svg") center / contain no-repeat`;
  const style: CSSProperties = { width: size, height: size, backgroundColor: "currentColor", mask, WebkitMask: mask };
  return label ? (
    <span role="img" aria-label={label} className={`inline-block shrink-0 ${className}`} style={style} />
  ) : (
    <span aria-hidden="true" className={`inline-block shrink-0 ${className}`} style={style} />
  );
}
