import { brandAvatarText, brandColour, personAvatarText } from "./avatarColour";

interface PersonAvatarProps {
  name?: string;
  src?: string | null;
  initials?: string;
  size?: number;
}

/** A person: the picture, else the initials on a light violet disc. */
export function Avatar({ name, src, initials, size = 24 }: PersonAvatarProps) {
  const box = { width: size, height: size, fontSize: Math.max(8, Math.round(size * 0.4)) };
  if (src) return <img src={src} alt={name ?? ""} className="shrink-0 rounded-full object-cover" style={box} />;
  return (
    <span aria-hidden="true" className="inline-flex shrink-0 items-center justify-center rounded-full bg-violet-100 font-semibold text-violet-800" style={box}>
      {personAvatarText(name, initials)}
    </span>
  );
}

interface BrandAvatarProps {
  name: string;
  src?: string | null;
  colour?: string | null;
  size?: number;
}

/** A brand (client, workspace): the logo, else its first letter in white on a colour of its own. */
export function BrandAvatar({ name, src, colour, size = 34 }: BrandAvatarProps) {
  const box = { width: size, height: size, fontSize: Math.max(10, Math.round(size * 0.42)) };
  if (src) return <img src={src} alt={name} className="shrink-0 rounded-lg object-cover" style={box} />;
  return (
    <span aria-hidden="true" className="inline-flex shrink-0 items-center justify-center rounded-lg font-semibold text-white" style={{ ...box, backgroundColor: brandColour(name, colour) }}>
      {brandAvatarText(name)}
    </span>
  );
}
